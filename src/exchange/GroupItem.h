#pragma once
// GroupItem: one group tab of the hub: its group mark, its button and the selection mark. The
// selected tab colours its icon (and the operators' label) in the active colour.

#include "core/BaseScript.h"
#include "engine/scene/Color.h"

#include <functional>

class CommonButton;
class GroupIcon;

class GroupItem : public BaseScript {
public:
    // GroupIcon's grey, for the icon of a tab that is not selected.
    static constexpr Engine::Color GroupIconDefaultColor{0.7058824f, 0.7019608f, 0.7019608f, 1};
    static constexpr Engine::Color ActiveColor{0.9019608f, 0.41960785f, 0.5921569f, 1};

    void SetupGroupListItem(int index, std::function<void()> onClick);
    void UpdateGroupListItem(bool isSelected);
    bool isSelected() const { return _isSelected; }

    // Template settings.
    Engine::Color _defaultColor = GroupIconDefaultColor;
    Engine::Color _activeColor = ActiveColor;
    Engine::Handle<GroupIcon> _groupIcon;
    Engine::Handle<CommonButton> _button;
    Engine::Handle<Engine::Node> _selectedImage;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    bool _isSelected = false;
};
