#pragma once
// The app's fixed numbers and names: card sizes and print resolution, texture limits, screen
// layers, the card and canvas folder tree and file names, canvas slots, list limits and the
// byte limits of profile inputs.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"

struct QuorDefines {
    QuorDefines() = delete;

    // A pixel size: x the width, y the height.
    struct PixelSize {
        int x = 0;
        int y = 0;
        friend constexpr bool operator==(PixelSize, PixelSize) = default;
    };

    // Card geometry (centimetres; x the width, y the height) and resolution.
    static constexpr float Dpi = 350.0f;
    static constexpr Engine::Vector2 hNameCard{9.1f, 5.5f};
    static constexpr Engine::Vector2 vNameCard{5.5f, 9.1f};
    static constexpr float SAFE_PADDING = 0.8f;
    static constexpr Engine::Vector2 hMaxSizeNameCard{hNameCard.x + SAFE_PADDING, hNameCard.y + SAFE_PADDING};
    static constexpr Engine::Vector2 vMaxSizeNameCard{vNameCard.x + SAFE_PADDING, vNameCard.y + SAFE_PADDING};
    static constexpr PixelSize safeFullSize{1254, 758};
    static constexpr PixelSize maxFullScaleSize{1364, 1364};
    static constexpr PixelSize maxThumbnailSize{500, 500};
    static constexpr PixelSize maxTextureSize{1024, 1024};
    static constexpr int maxImportTextureSize = 4096;
    static constexpr Engine::Vector2 ReferenceResolution{1920.0f, 1080.0f};

    // Timing and input.
    static constexpr int FPS = 30;
    static constexpr float DoubleClickTime = 0.2f;
    static constexpr float dragThreshold = 160.0f;

    // Folder tree and file names of the card and canvas store.
    static constexpr std::string_view myNameCardBaseFolder = "card/my/";
    static constexpr std::string_view myNameCardBinaryFolder = "card/my/binary/";
    static constexpr std::string_view myNameCardThumbFolder = "card/my/thumb/";
    static constexpr std::string_view exchangedNameCardBaseFolder = "card/exchanged/";
    static constexpr std::string_view exchangedNameCardBinaryFolder = "card/exchanged/binary/";
    static constexpr std::string_view exchangedNameCardThumbFolder = "card/exchanged/thumb/";
    static constexpr std::string_view tempNameCardBaseFolder = "card/temp/";
    static constexpr std::string_view tempNameCardBinaryFolder = "card/temp/binary/";
    static constexpr std::string_view tempNameCardThumbFolder = "card/temp/thumb/";
    static constexpr std::string_view localCanvasBaseFolder = "canvas/local/";
    static constexpr std::string_view localCanvasPreivewFolder = "canvas/local/binary/";
    static constexpr std::string_view uploadedCanvasFolder = "canvas/uploaded/";
    static constexpr std::string_view uploadedCanvasPreivewFolder = "canvas/uploaded/binary/";
    static constexpr std::string_view downloadedCanvasFolder = "canvas/download/";
    static constexpr std::string_view tempCanvasFolder = "canvas/temp/";
    static constexpr std::string_view tempCanvasPreivewFolder = "canvas/temp/binary/";
    static constexpr std::string_view canvasBinaryFolder = "binary/";
    static constexpr std::string_view canvasThumbFolder = "thumb/";
    static constexpr std::string_view rewardThumbnailFolder = "mission/thumb/";
    static constexpr std::string_view missionBannerFolder = "mission/banner/";
    static constexpr std::string_view printCardTempFolder = "print";
    static constexpr std::string_view canvasFileType = ".canvas";
    static constexpr std::string_view canvasFileName = "{0}.canvas";
    static constexpr std::string_view cardExtension = ".card";
    static constexpr std::string_view cardFileNameFmt = "{0}.card";
    static constexpr std::string_view sideACardFileName = "{0}_sideA.card";
    static constexpr std::string_view sideBCardFileName = "{0}_sideB.card";
    static constexpr std::string_view imageExtension = ".img";
    static constexpr std::int64_t emptyCanvasFileSize = 5000;

    // Canvas slots.
    static constexpr int maxLocalSaveCount = 9;
    static constexpr std::string_view localSaveFileName = "localSave{0:D5}";
    static constexpr std::string_view downloadDesignFileName = "downloadDesign{0:D5}";
    // Slot name → default title, one entry per slot.
    static const std::map<std::string, std::string>& canvasDefaultTitle();
    static const std::map<std::string, std::string>& downloadTemplateDefaultTitles();

    // List limits.
    static constexpr std::uint32_t MY_NAME_CARD_MAX_ITEM_COUNT = 100;
    static constexpr std::uint32_t COLLECTION_NAME_CARD_MAX_ITEM_COUNT = 2000;
    static constexpr std::uint32_t ONLINE_EXCHANGE_REQUEST_NAME_CARD_MAX_ITEM_COUNT = 1000;
    static constexpr std::uint32_t MISSION_LIST_MAX_ITEM_COUNT = 100;
    static constexpr std::uint32_t MY_UPLOAD_DESIGN_LIST_MAX_ITEM_COUNT = 10;
    static constexpr std::uint32_t SHOW_MAX_LIKE_COUNT = 99999999;
    static constexpr int maxHistoryIdolCount = 4;

    // Design templates and account texts.
    static constexpr std::string_view TEMPLATE_FILE_PREFIX_KEY_FMT = "template_{0:D3}_";
    static constexpr std::string_view TEMPLATE_FILE_NAME_FMT = "template_{0:D3}_{1:D6}";
    static constexpr std::string_view TEMPLATE_TWITTER_ACCOUNT_FMT = "@{0}";
    static constexpr std::string_view TEMPLATE_NORMAL_ACCOUNT_FMT = "id:{0}";

    enum class SceneSortingOrder : int {
        GlobalBg = -1,
        Page = 0,
        Window = 1010,
        PopupShield = 2009,
        Popup = 2010,
        ActiveHomeBtn = 2020,
        TutorialShield = 2100,
        TutirialUI = 2110,
        GlobalShield = 30000,
        ImportantShield = 30009,
        ImportantPopup = 30010,
    };

    enum class ProfileTag : int {
        None = 0,
        ProducerName = 1,
        Position = 2,
        Idol = 3,
        Memo = 4,
        Option = 5,
        UserId = 6,
        CardId = 7
    };

    enum class ExchangeMethodMode : int { GPS = 0, QRCode = 1, Online = 2 };

    // Most Shift_JIS bytes the user may enter per profile item (no entry for UserId and CardId).
    static const std::map<int, int>& inputLimitBytes();

    // The title of a profile item; empty for None, Option and values outside the enumeration.
    static std::string ToTitleString(ProfileTag tag);
};
