#pragma once
// NameCardObjectHelper: turns one object record into a live canvas object under a side root, for
// the live card and the non-interactive previews. A record's "type" names one of the five object
// kinds; the kind's prototype (its template builder) makes a fresh object, which applies the
// record; image objects get their embedded picture back; account texts of a template design get
// their icon from the side's first icon template.

#include "card/canvas/ObjectBase.h"
#include "card/records/NameCardSaveData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quor {

class TextObject;

// The object kinds a record can name, each with the builder of its template.
struct CanvasObjectPrototype {
    const char* className;
    ObjectBase& (*build)(Engine::Node& root);
};

class NameCardObjectHelper {
public:
    NameCardObjectHelper() = delete;

    using Record = Model::Data::NameCardObjectSerializeData;
    using Records = std::vector<std::shared_ptr<Record>>;
    using Prototypes = std::vector<CanvasObjectPrototype>;
    using UniqueData = std::vector<std::shared_ptr<Model::Data::NameCard::NameCardSaveData::UniqueData>>;

    static constexpr float IconGap = 25;

    // The five kinds: text, vertical text, common material, idol material, photo.
    static const Prototypes& DefaultPrototypes();

    // The records marked as icon templates that name a common material, in order.
    static Records GetOptionProfileRelative(const Records* records);
    // The new object, or null when the record builds none.
    static ObjectBase* GenerateObject(const std::shared_ptr<Record>& record, Engine::Node& parent,
                                      const Prototypes& prototypes, const UniqueData* uniqueData,
                                      std::optional<int> layerIndex, const Records* optionProfileRelative);
    // A fresh object of exactly that class, not yet placed; null without a prototype.
    static ObjectBase* GenerateFromRefObject(const std::string& className, const Prototypes& prototypes);
    static ObjectBase* SettingOptionProfileIcon(Engine::Node& parent, const Prototypes& prototypes,
                                                std::optional<int> layerIndex, const Records& optionProfileRelative,
                                                TextObject& textObject);
};

} // namespace Quor
