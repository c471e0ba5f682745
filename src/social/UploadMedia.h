#pragma once
// The answer of Twitter's media upload. Only media_id_string is used; the rest is read when it is
// there.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Quor {

struct UploadMediaImage {
    std::string image_type;
    int w = 0;
    int h = 0;
};

struct UploadMedia {
    std::int64_t media_id = 0;
    std::string media_id_string;
    int size = 0;
    int expires_after_secs = 0;
    UploadMediaImage image;
};

inline void from_json(const nlohmann::json& json, UploadMediaImage& image) {
    image.image_type = json.value("image_type", "");
    image.w = json.value("w", 0);
    image.h = json.value("h", 0);
}

// Raises nlohmann::json::exception for a body that is not an object or has members of other types.
inline void from_json(const nlohmann::json& json, UploadMedia& media) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "UploadMedia must be a JSON object", &json);
    media.media_id = json.value("media_id", std::int64_t{0});
    media.media_id_string = json.value("media_id_string", "");
    media.size = json.value("size", 0);
    media.expires_after_secs = json.value("expires_after_secs", 0);
    if (auto it = json.find("image"); it != json.end() && it->is_object()) media.image = it->get<UploadMediaImage>();
}

} // namespace Quor
