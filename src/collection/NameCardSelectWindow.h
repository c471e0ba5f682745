#pragma once
// NameCardSelectWindow: the bar shown during a bulk selection: its title, the number of cards
// selected ("{0}枚") and the decide button ("削除" or "設定"), enabled from one card on. The
// album owns the bar's NameCardSelectHandle and reports the count through it. The bar stays open
// after a decision; closing it reports onClose.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/WindowScene.h"

namespace Engine {
class TextLabel;
}
class CommonButton;

// Shared by an album and its bar.
class NameCardSelectHandle {
public:
    bool isSelecting = false;

    // Replaces any earlier callback.
    void SetUpdateSelectCountCallback(std::function<void(int)> callback) { _onUpdateSelectCount = std::move(callback); }
    void UpdateSelectCount(int count) {
        if (_onUpdateSelectCount) _onUpdateSelectCount(count);
    }

private:
    std::function<void(int)> _onUpdateSelectCount;
};

class NameCardSelectWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "NameCardSelectWindow";
    static constexpr const char* SELECTED_COUNT_LBL_FMT = "{0}枚";

    struct SceneParam : BaseSceneParam {
        std::string title;
        std::shared_ptr<NameCardSelectHandle> handle;
        std::function<void(int)> onSetting;
        std::function<void()> onClose;
        bool isDelete = false;
    };

    static void BuildTemplate(Engine::Node& root);
    static void Open(const std::string& title, std::shared_ptr<NameCardSelectHandle> handle,
                     std::function<void(int)> onSetting, std::function<void()> onClose, bool isDelete);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void Close() override;
    // The bar belongs to the album under it: the back key is the page's.
    void OnPressAndroidBackKey() override;
    void SetSelectdCount(int count);
    void OnClickDecideButton();

    int selectedElementCount() const { return _selectedElementCount; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _titleLbl;
    Engine::Handle<Engine::TextLabel> _selectedCardCountLbl;
    Engine::Handle<CommonButton> _decideBtn;
    Engine::Handle<CommonButton> _closeBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void(int)> _onSetting;
    std::function<void()> _onClose;
    int _selectedElementCount = 0;
};
