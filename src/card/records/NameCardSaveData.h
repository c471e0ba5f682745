#pragma once
// NameCardSaveData: one canvas (an editable card design) as it is kept in a ".canvas" file, the
// design file of the gallery and a framework template: its layout, small previews, the pictures
// put on it and the producer profile its texts were filled from. Previews and pictures stay PNG
// bytes until a view asks for them; each decoding is kept.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "card/records/LocalRecordJson.h"
#include "card/records/NameCardSerializeData.h"
#include "core/DateTime.h"
#include "core/Generator.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace Quor::Model::Data::NameCard {

class NameCardSaveData {
public:
    using Texture = std::shared_ptr<Engine::Texture2D>;
    using SpritePtr = std::shared_ptr<Engine::Sprite>;

    // One picture embedded in the design: the raw-texture key of the image object that shows it
    // and the picture as PNG. An entry may be empty; an empty key never matches an object.
    struct UniqueData {
        std::string key;
        Bytes data;
        static constexpr auto LocalFields() {
            return std::tuple{Field("key", &UniqueData::key), Field("data", &UniqueData::data)};
        }
    };

    // The producer profile the design was saved with.
    class ProfileSaveData {
    public:
        ProfileSaveData() = default;
        // Nothing set without a profile.
        explicit ProfileSaveData(const ProfileInfoData* profile);

        std::string producerName;
        std::string officeName;
        std::vector<std::int32_t> idolIds;
        std::vector<std::int32_t> snsTypeId; // DetailProfileType of each account
        std::vector<std::string> snsAccount; // paired with snsTypeId by index
        std::string comment;

        static constexpr auto LocalFields() {
            using T = ProfileSaveData;
            return std::tuple{Field("producerName", &T::producerName), Field("officeName", &T::officeName),
                              Field("idolIds", &T::idolIds),           Field("snsTypeId", &T::snsTypeId),
                              Field("snsAccount", &T::snsAccount),     Field("comment", &T::comment)};
        }

        // Accounts pair up only as far as the shorter of the two arrays goes.
        std::shared_ptr<ProfileInfoData> ConvertProfileInfoData() const;
        // Producer name, office name, comment, then each account text; empty ones left out.
        Core::Generator<std::string> GetUsingInCardTexts() const;
    };

    // Bounds on a record read from a file (it may be a downloaded design).
    static constexpr std::size_t MaxUniqueData = 1000;
    static constexpr LocalRecordLimits ReadLimits{};
    static constexpr std::uint64_t maxRecordFileSize = ReadLimits.maxTextBytes;

    // What a record takes from the live card it is saved from; the card canvas's live card
    // answers it.
    class LiveCard {
    public:
        struct Picture {
            std::string key;
            Texture texture; // the texture the object shows now; null when it shows none
        };
        virtual ~LiveCard() = default;
        // Every image object of both sides that names an embedded picture, in object order.
        virtual std::vector<Picture> PicturesToSave() = 0;
        // Makes every account icon of the card an ordinary object from now on.
        virtual void ClearOptionProfileIcons() = 0;
        // The bound layout (shared, not copied) with both sides written into it now.
        virtual std::shared_ptr<NameCardSerializeData> WriteLayout() = 0;
    };

    // A record to read into.
    NameCardSaveData() = default;
    // An empty slot: a default layout, updatedDate 0, the given images and the profile's part.
    NameCardSaveData(std::string title, Bytes fullSideA, Bytes fullSideB, Bytes thumbSideA, Bytes thumbSideB,
                     const ProfileInfoData* profile);
    // The record to save from a live card: one picture entry per image object that names one
    // (empty for an object without a texture), the card's account icons made ordinary, the
    // card's own layout written now, updatedDate the local ticks now. Without a card, an empty slot.
    NameCardSaveData(std::string title, LiveCard* liveCard, Bytes fullSideA, Bytes fullSideB, Bytes thumbSideA,
                     Bytes thumbSideB, const ProfileInfoData* profile);
    // Shared layouts and kept images make a copy ambiguous; records are held by shared_ptr.
    NameCardSaveData(const NameCardSaveData&) = delete;
    NameCardSaveData& operator=(const NameCardSaveData&) = delete;
    NameCardSaveData(NameCardSaveData&&) noexcept = default;
    NameCardSaveData& operator=(NameCardSaveData&&) noexcept = default;

    // ---- stored members, in file order
    std::int64_t updatedDate = 0; // ticks of the local wall clock
    std::string titleName;
    std::shared_ptr<NameCardSerializeData> nameCardCanvasData = std::make_shared<NameCardSerializeData>();
    Bytes thumbnailSideA;
    Bytes thumbnailSideB;
    Bytes fullCardSideA;
    Bytes fullCardSideB;
    std::vector<std::shared_ptr<UniqueData>> uniqueData;
    std::shared_ptr<ProfileSaveData> profileData = std::make_shared<ProfileSaveData>();
    std::string downloadId;

    static constexpr auto LocalFields() {
        using T = NameCardSaveData;
        return std::tuple{Field("updatedDate", &T::updatedDate),
                          Field("titleName", &T::titleName),
                          Field("nameCardCanvasData", &T::nameCardCanvasData),
                          Field("thumbnailSideA", &T::thumbnailSideA),
                          Field("thumbnailSideB", &T::thumbnailSideB),
                          Field("fullCardSideA", &T::fullCardSideA),
                          Field("fullCardSideB", &T::fullCardSideB),
                          Field("uniqueData", &T::uniqueData),
                          Field("profileData", &T::profileData),
                          Field("downloadId", &T::downloadId)};
    }

    DateTime lastUpdatedDate() const { return DateTime(updatedDate, DateTimeKind::Local); }

    // Decoded on first use and kept; null for empty or unreadable bytes.
    Texture thumbnailSideATex() const;
    Texture thumbnailSideBTex() const;
    Texture fullSideATex() const;
    Texture fullSideBTex() const;
    SpritePtr thumbnailSideASprite() const;
    SpritePtr thumbnailSideBSprite() const;
    SpritePtr fullSideASprite() const;
    SpritePtr fullSideBSprite() const;
    // A new texture of the picture; null for empty, unreadable or oversized bytes.
    static Texture ConvertToTexture2D(std::span<const std::uint8_t> bytes);

    // Both thumbnails, or both full images, hold bytes.
    bool hasBothSides() const;
    bool hasSideAThumbnail() const { return !thumbnailSideA.empty(); }
    bool hasSideBThumbnail() const { return !thumbnailSideB.empty(); }
    bool hasSideACard() const { return !fullCardSideA.empty(); }
    bool hasSideBCard() const { return !fullCardSideB.empty(); }

    // The profile part as a profile; null when the record has none.
    std::shared_ptr<ProfileInfoData> profile() const;

    // The layout's size when it has one above zero; else the bleed size, or, when a side-A full
    // image is stored, that image's pixel size (which only tells the orientation).
    double width() const;
    double height() const;
    bool landscape() const { return width() > height(); }
    // Sets the layout to exactly the bleed size of its orientation.
    void StandardizedSizeIfNeed();
    // Forgets both thumbnail textures, the side-A thumbnail sprite and both full-image textures.
    void CleanMemory();

    // The record's file text as bytes: the design file uploaded to the gallery.
    Bytes GetBinary() const;
    // Texts of side A's objects, of side B's, then the profile's; empty ones left out.
    Core::Generator<std::string> GetUsingInCardTexts();

    // Whether a picture of the design is a user's picture, not the QR code of "000000" or of a
    // card id. Each picture is decoded and read on the thread pool in turn; the callback runs once,
    // on the main thread (at once when there is no picture).
    void CheckUseRawImageAsync(std::function<void(bool)> callback) const;
    // Replaces every picture that is the QR code of a card id by the QR code of "000000" (black on
    // white, 256 x 256), made once per pass. The callback runs once, when the pass is done.
    void ResetQrAsync(std::function<void()> callback);

    // The file codec (DataHandler writes and reads ".canvas" records through it).
    static std::string WriteRecordText(const NameCardSaveData& record);
    // nullopt for text that is not a canvas record or exceeds the bounds.
    static std::optional<NameCardSaveData> ReadRecordText(std::span<const std::uint8_t> text);

private:
    Texture Decoded(Texture& slot, const Bytes& bytes) const;
    SpritePtr SpriteOf(SpritePtr& slot, const Texture& texture) const;

    mutable Texture _thumbnailSideATex;
    mutable Texture _thumbnailSideBTex;
    mutable Texture _fullSideATex;
    mutable Texture _fullSideBTex;
    mutable SpritePtr _thumbnailSideASprite;
    mutable SpritePtr _thumbnailSideBSprite;
    mutable SpritePtr _fullSideASprite;
    mutable SpritePtr _fullSideBSprite;
};

} // namespace Quor::Model::Data::NameCard
