#pragma once
// MaterialObjectPickerWindow: the editor's catalogue of downloadable materials, one group at a
// time in four category tabs: the idol group (one idol's illustrations with and without
// background, signs, logos) or the common group (shapes, frames, backgrounds, icons). A tab lists,
// two a row, the materials of its category that are published now, usable by this user and (idol
// group) the idol's own. A tap hands the cell to the caller and the window stays open; an idol
// material whose full image is not on the device is downloaded first, once the user agrees to its
// size. The common group remembers, in the editor's MaterialMenuResult, the tab and scroll
// position it was left at when a material was last added.

#include "editor/tools/MaterialPreviewElementView.h"
#include "engine/scene/Math.h"
#include "ui/PoolableScrollListView.h"
#include "ui/WindowScene.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Quor::EditorTools {
// Where the common picker was left: its tab and each tab's vertical scroll offset.
struct MaterialMenuResult {
    int lastTabIndex = 0;
    std::array<float, 4> tabScroll{};
};
} // namespace Quor::EditorTools

class MaterialObjectPickerWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "MaterialObjectPickerWindow";
    static constexpr int TabCount = 4;
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    enum class PickGroup { Idol = 0, Common = 1 };
    using OnDropOnArea = MaterialPreivewElementController::OnDropOnArea;
    struct SceneParam : BaseSceneParam {
        PickGroup group = PickGroup::Idol;
        OnDropOnArea onDropOnArea;
        int idolIndex = -1;
        std::function<void()> onClose;
        std::shared_ptr<Quor::EditorTools::MaterialMenuResult> result; // common group only
    };

    // An open picker is replaced.
    static void Open(PickGroup pickGroup, OnDropOnArea onDropOnArea = nullptr, int idolIndex = -1,
                     std::function<void()> onClose = nullptr,
                     std::shared_ptr<Quor::EditorTools::MaterialMenuResult> _result = nullptr);
    // Closes the open picker, when there is one, without its onClose.
    static void CloseWindow();
    // The open picker, or null.
    static MaterialObjectPickerWindow* Find();

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    // OK, cancel and the back key: closes, then onClose.
    void Close() override;
    void OnPressAndroidBackKey() override { Close(); }

    void OnChangedTab(int index);
    void Setup(int tabCategoryIndex);
    void SetTabText(int currentButtonIndex);

    PickGroup group() const { return _group; }
    int idolIndex() const { return _param ? _param->idolIndex : -1; }
    int lastTabIndex() const { return _lastTabIndex; }
    std::shared_ptr<Quor::EditorTools::MaterialMenuResult> result() const { return _param ? _param->result : nullptr; }
    const Quor::PoolableScrollList<MaterialPreivewElementController>& elementList() const { return _elementList; }
    // The content's vertical offset (0 at the top).
    float scrollOffset() const;

    // Template settings.
    Engine::Handle<Quor::PoolableScrollListView> _scrollView;
    Engine::Handle<MaterialPreviewElementView> _elementTemplate;
    std::array<Engine::Handle<CommonButton>, TabCount> _categoryButtons;
    Engine::Handle<Engine::Node> _emptyText;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OnTapped(Engine::Node& cell, std::optional<Engine::Vector3> position);
    void ScrollTo(float offset);

    std::shared_ptr<SceneParam> _param;
    PickGroup _group = PickGroup::Idol;
    int _lastTabIndex = 0;
    Quor::PoolableScrollList<MaterialPreivewElementController> _elementList;
};
