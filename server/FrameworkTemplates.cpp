/*
 * Turns three fixture tables into card templates, each a serialised two-sided canvas record.
 * FromFixtures reads the tables, settles on one icon for all templates and gives each framework
 * row its illustrations by position. Canvas then fills a SideBuilder per side, which turns each
 * object into JSON text as it is added, and puts both lists with generated thumbnails into the
 * save record. Missing or malformed tables, or ones without a usable illustration or icon, end in
 * an exception rather than a shorter result.
 */
#include "server/FrameworkTemplates.h"

#include <stdexcept>

#include "api/records/CommonMaterialRecords.h"
#include "api/records/FrameworkRecords.h"
#include "api/records/IdolMaterialRecords.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "card/records/NameCardSaveData.h"
#include "engine/io/Files.h"
#include "server/FixtureImages.h"

namespace Quor::Server {

using Model::Data::NameCardObjectSerializeData;
using Entry = NameCardObjectSerializeData::Data;

namespace {

// Ticks of a date in 2024, so that the keys look like the ones the app makes; each object's own.
constexpr std::int64_t RefKeyBase = 638'400'000'000'000'000;
// Account types taken as game-ID icons, both ends included.
constexpr std::int32_t GameIdKindFirst = 2, GameIdKindLast = 9;
constexpr std::int32_t AlignLeftMiddle = 1 | 512;

// Throws both for an unreadable file and for one without a list, so callers may dereference `list`
// without a check. The name is given without its ".json" ending.
template <class Table>
std::shared_ptr<Table> ReadTable(const std::filesystem::path& fixturesDir, const char* name) {
    auto text = Engine::Io::ReadFileText(fixturesDir / (std::string(name) + ".json"));
    if (!text) throw std::runtime_error(std::string("the fixture table ") + name + " cannot be read");
    auto table = Table::FromJson(*text);
    if (!table || !table->list) throw std::runtime_error(std::string("the fixture table ") + name + " is malformed");
    return table;
}

// Collects the objects of one card side as JSON texts, in the order they are added. That order is
// also the layer order, so the sequence of calls matters.
class SideBuilder {
public:
    // Thousands separate the frameworks, hundreds the sides, and Add puts the layer on top:
    // framework 3, side 2, first object gets the base plus 3200. Keys stay distinct while a side
    // holds at most 100 objects.
    SideBuilder(std::int32_t frameworkId, int side) : _refKey(RefKeyBase + frameworkId * 1000 + side * 100) {}

    void Illustration(const std::string& key, Engine::Vector3 position, Engine::Vector2 size) {
        Add(position, size,
            {Entry::Create("type", "IdolMaterialObject"), Entry::Create("idol_material_key", key),
             Entry::Create("is_op_profile_relative", false), Entry::Create("preserve_aspect", true)});
    }

    void Icon(const std::string& key, Engine::Vector3 position, Engine::Vector2 size) {
        // The template of the icons of account texts: built again beside each such text.
        Add(position, size,
            {Entry::Create("type", "CommonMaterialObject"), Entry::Create("common_material_key", key),
             Entry::Create("is_op_profile_relative", true), Entry::Create("preserve_aspect", true)});
    }

    // The font size goes from 1..500 to 0..1, so 72 is stored as 71 / 499, about 0.142. The
    // rectangle entries repeat the size that Add also stores as sizeDelta. `icon` stays empty for
    // a text with no icon beside it.
    void Text(const std::string& text, std::int32_t profileTag, float fontSize, Engine::Vector3 position,
              Engine::Vector2 size, const std::string& icon = {}) {
        Add(position, size,
            {Entry::Create("type", "TextObject"), Entry::Create("text_string", text), Entry::Create("text_font", ""),
             Entry::Create("text_alignment", AlignLeftMiddle),
             // Font sizes are kept normalised over 1..500.
             Entry::Create("text_max_size", (fontSize - 1.0f) / 499.0f), Entry::Create("text_color", "#1A1A1AFF"),
             Entry::Create("text_profile_tag", profileTag), Entry::Create("text_op_profile_relative_icon", icon),
             Entry::Create("text_rect_width", size.x), Entry::Create("text_rect_height", size.y)});
    }

    std::vector<std::string> texts() const { return _texts; }

private:
    void Add(Engine::Vector3 position, Engine::Vector2 size, std::vector<Entry> entries) {
        // Taken before the object is appended, so the first object is layer 0. The same number
        // completes the reference key and serves as sibling index.
        const auto layer = static_cast<std::int32_t>(_texts.size());
        // The plate (transparent) and the base entries follow the kind's, as every object writes them.
        for (Entry base : {Entry::Create("bg_color", "#FFFFFF00"), Entry::Create("object_ref_key", _refKey + layer),
                           Entry::Create("object_lock_key", false), Entry::Create("create_first_key", false),
                           Entry::Create("object_editable_key", false), Entry::Create("master_id_key", -1),
                           Entry::Create("master_kind_key", ""), Entry::Create("master_view_type_key", -1),
                           Entry::Create("object_sibling_index_key", layer)})
            entries.push_back(std::move(base));
        // Rotation is the identity and scale is one, so position and sizeDelta alone place the
        // object.
        NameCardObjectSerializeData object;
        object.localPosition = position;
        object.localRotation = Engine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
        object.localScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
        object.sizeDelta = size;
        object.dataArray = std::move(entries);
        _texts.push_back(object.ToJson());
    }

    std::int64_t _refKey;
    std::vector<std::string> _texts;
};

} // namespace

std::string FrameworkTemplates::Canvas(std::int32_t frameworkId, const std::string& name,
                                       const std::string& frontIllustration, const std::string& backIllustration,
                                       const std::string& gameIdIcon) {
    // Positions and sizes in pixels of the 1364 x 868 card with bleed, from its centre.
    SideBuilder front(frameworkId, 1);
    // Goes first to be layer 0 on its side. A position is the object's centre: x -380 with width
    // 520 spans -640 to -120, which leaves the right part of the card to the texts.
    front.Illustration(frontIllustration, {-380.0f, -20.0f, 0.0f}, {520.0f, 700.0f});
    front.Text("", 1, 72.0f, {260.0f, 230.0f, 0.0f}, {640.0f, 110.0f});
    front.Text("", 3, 48.0f, {260.0f, 90.0f, 0.0f}, {640.0f, 80.0f});
    // The icon object and the text after it must carry the same key, as the text names its icon by
    // that key.
    front.Icon(gameIdIcon, {-10.0f, -120.0f, 0.0f}, {70.0f, 70.0f});
    front.Text("ゲームID", 5, 40.0f, {290.0f, -120.0f, 0.0f}, {560.0f, 70.0f}, gameIdIcon);
    SideBuilder back(frameworkId, 2);
    back.Illustration(backIllustration, {0.0f, 60.0f, 0.0f}, {420.0f, 560.0f});
    back.Text("", 1, 64.0f, {0.0f, -330.0f, 0.0f}, {900.0f, 100.0f});

    Model::Data::NameCard::NameCardSaveData record;
    record.titleName = name;
    // Relies on a default-constructed record already holding its canvas and profile parts; nothing
    // here creates them.
    record.nameCardCanvasData->hasBothSides = true;
    record.nameCardCanvasData->sideADataArr = front.texts();
    record.nameCardCanvasData->sideBDataArr = back.texts();
    // Doubling the id keeps the two sides of all templates on separate variants: framework 3 uses
    // 6 and 7. The size is the same throughout, so the pixels are compressed once.
    record.thumbnailSideA = FixtureImages::Card(500, 302, static_cast<std::uint32_t>(frameworkId) * 2);
    record.thumbnailSideB = FixtureImages::Card(500, 302, static_cast<std::uint32_t>(frameworkId) * 2 + 1);
    record.profileData->comment = "テンプレート" + std::to_string(frameworkId) + "でよろしくお願いします";
    return Model::Data::NameCard::NameCardSaveData::WriteRecordText(record);
}

std::vector<FrameworkTemplates::Template> FrameworkTemplates::FromFixtures(const std::filesystem::path& fixturesDir) {
    const auto frameworks = ReadTable<Model::Data::FrameworkContentData>(fixturesDir, "framework");
    const auto illustrations = ReadTable<Model::Data::SozaiIdolBgOnContentData>(fixturesDir, "sozai_idol_bg_on");
    const auto icons = ReadTable<Model::Data::SozaiIconContentData>(fixturesDir, "sozai_icon");
    // Also protects the modulo in `key` below from a division by zero.
    if (illustrations->list->empty()) throw std::runtime_error("the fixtures hold no idol illustration");
    std::string icon;
    // The first match wins: once `icon` is set, its emptiness test fails for the remaining rows.
    // Null rows are passed over.
    for (const auto& row : *icons->list)
        if (icon.empty() && row && row->frameworkType > 0 && row->accountType >= GameIdKindFirst &&
            row->accountType <= GameIdKindLast)
            icon = "key_SozaiIcon_" + std::to_string(row->id);
    if (icon.empty()) throw std::runtime_error("the fixtures hold no game-ID icon of a design style");

    std::vector<Template> templates;
    const auto& pictures = *illustrations->list;
    // A null row yields no template but still uses up its index, so the illustrations of later
    // rows depend on their place in the table.
    for (std::size_t i = 0; i < frameworks->list->size(); ++i) {
        const auto& row = (*frameworks->list)[i];
        if (!row) continue;
        // Wraps around the illustration list. With three pictures, row 2 gets picture 2 in front
        // and picture 0 on the back; with a single one both sides show it.
        const auto key = [&](std::size_t n) {
            return "key_IdolBgOn_" + std::to_string(pictures[n % pictures.size()]->id);
        };
        // One string serves as lookup name and as the record's title, so the two cannot drift
        // apart.
        const std::string name = row->GetTemplateFileName();
        templates.push_back({name, Canvas(row->id, name, key(i), key(i + 1), icon)});
    }
    return templates;
}

} // namespace Quor::Server
