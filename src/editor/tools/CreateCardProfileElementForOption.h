#pragma once
// CreateCardProfileElementForOption: the account row of the profile input page for framework and
// downloaded designs, with a toggle that chooses whether the account is printed; the toggle is
// shown only in those two modes. The page decides which rows are selected and selectable.

#include <functional>

#include "collection/ProfileElementForOption.h"

namespace Engine {
class Image;
class Node;
} // namespace Engine

namespace Quor {

class ToggleButtonCompo;

class CreateCardProfileElementForOption : public ProfileElementForOption {
public:
    // A row on root: the option row's parts, the toggle and the toggle's background.
    static CreateCardProfileElementForOption& BuildTemplate(Engine::Node& root);

    void Setup(const Param& param) override;
    bool isSelected() const;
    void RegisterToggleChangedEvent(std::function<void()> action) { _onToggleChanged = std::move(action); }
    void SetSelect(bool selected);
    void SetSelectable(bool selectable);
    bool toggleShown() const;

    // Template settings.
    Engine::Handle<ToggleButtonCompo> _toggle;
    Engine::Handle<Engine::Image> _toggleBg;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void()> _onToggleChanged;
    bool _listening = false;
};

} // namespace Quor
