#include "server/Validation.h"

#include "engine/io/Ulid.h"
#include "server/ApiError.h"

namespace Quor::Server {

void Validation::Fail(const std::string& message) { throw ApiError::BadRequest(message); }

std::string Validation::Ulid(std::string_view text, const std::string& what) {
    auto id = Engine::Io::Ulid::Parse(text);
    if (!id) Fail(what + " must be a ULID");
    return id->ToString();
}

void Validation::RequireText(const Model::Data::Text& text, std::size_t minBytes, std::size_t maxBytes,
                             const std::string& what) {
    if (!text || text->size() < minBytes) Fail(what + " is required");
    OptionalText(text, maxBytes, what);
}

void Validation::OptionalText(const Model::Data::Text& text, std::size_t maxBytes, const std::string& what) {
    if (!text) return;
    if (text->size() > maxBytes) Fail(what + " is longer than " + std::to_string(maxBytes) + " bytes");
    if (text->find('\0') != std::string::npos) Fail(what + " holds a NUL character");
}

void Validation::PrintableAscii(std::string_view text, const std::string& what) {
    for (char c : text)
        if (c < 0x21 || c > 0x7e) Fail(what + " must be printable ASCII");
}

void Validation::Range(std::int64_t value, std::int64_t min, std::int64_t max, const std::string& what) {
    if (value < min || value > max) Fail(what + " must be from " + std::to_string(min) + " to " + std::to_string(max));
}

namespace {
template <class P>
void CheckProfile(const P& profile) {
    Validation::OptionalText(profile.producerName, Validation::MaxNameBytes, "producer_name");
    Validation::OptionalText(profile.officeName, Validation::MaxNameBytes, "office_name");
    Validation::OptionalText(profile.comment, Validation::MaxCommentBytes, "comment");
    Validation::ListLength(profile.idolIds, Validation::MaxListLength, "idol_ids");
    Validation::ListLength(profile.sns, Validation::MaxListLength, "sns");
    if (profile.idolIds)
        for (auto id : *profile.idolIds) Validation::Range(id, 0, INT32_MAX, "idol_ids");
    if (profile.sns)
        for (const auto& entry : *profile.sns) {
            if (!entry) Validation::Fail("sns holds a null entry");
            Validation::Range(entry->typeId, 0, 100000, "sns.type_id");
            Validation::OptionalText(entry->account, Validation::MaxNameBytes, "sns.account");
        }
}
} // namespace

void Validation::Profile(const Model::Data::ProfileInfoData& profile) { CheckProfile(profile); }
void Validation::Profile(const Model::Data::ProfileUpdateInfoData& profile) { CheckProfile(profile); }

void Validation::FrontSide(std::int32_t side, bool hasBothSides) {
    if (side != 1 && side != 2) Fail("front_side must be \"side_a\" or \"side_b\"");
    if (side == 2 && !hasBothSides) Fail("front_side \"side_b\" needs a card with both sides");
}

void Validation::Slug(std::string_view text, const std::string& what) {
    if (text.empty() || text.size() > 64) Fail(what + " must be 1 to 64 characters");
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            Fail(what + " has a character outside a-z, 0-9, -");
}

} // namespace Quor::Server
