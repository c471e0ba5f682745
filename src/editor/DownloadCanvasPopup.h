#pragma once
// DownloadCanvasPopup: the nine downloaded-design slots: pick a design to use (Use), the slot a
// gallery download goes into (Save), or just look at them (List). It keeps the preference that
// maps each download slot to its gallery design id in step with the slots.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/CreateModeCanvasBasePopup.h"

class DownloadCanvasPopup : public CreateModeCanvasBasePopup {
public:
    static constexpr std::string_view ClassName = "DownloadCanvasPopup";
    static void BuildTemplate(Engine::Node& root);

    enum class PopupMode : int { Use = 0, Save = 1, List = 2 };
    using OnSelected = std::function<void(bool holdsDesign, const std::string& fileName)>;

    struct SceneParam : BaseSceneParam {
        PopupMode mode = PopupMode::Use;
        OnSelected onSelected;
    };
    static void Open(OnSelected onSelected, PopupMode mode);

    std::string explainText() const override;
    std::string alertText() const override;
    std::string okBtnText() const override;
    std::string cancelBtnText() const override;
    std::function<void(const std::string&)> onClickOk() override;
    int _slotCount() const override;
    void OnImageChanged(Thumb& thumb) override;
    void OnClickThumb(Thumb& thumb) override;
    void CheckCardStatus() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;

    PopupMode mode() const { return _param.mode; }

    // The preference's value of a slot: the design's id when it is a 26-character ULID, else "".
    static std::string PreferenceValue(bool holdsDesign, const std::string& downloadId);

protected:
    std::string listFolder() const override { return "canvas/download/"; }
    std::vector<std::string> slotNames() const override;

private:
    SceneParam _param;
};
