/*
 * Sizes and places the rects of a node tree. LayoutUtility works out how large a rect wants to be,
 * and asks a nested LayoutGroup to measure its own children in turn. LayoutGroup::Arrange and
 * ContentSizeFitter::Apply write the results into the RectTransforms. Groups and fitters join a
 * shared list when enabled and leave it when disabled; RebuildAll finds the topmost ones in that
 * list and lays out the subtree under each.
 */
#include "engine/scene/LayoutGroup.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Text.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

std::vector<Handle<Component>>& Controllers() {
    static std::vector<Handle<Component>> controllers;
    return controllers;
}

void Register(Component& c) { Controllers().emplace_back(&c); }
void Unregister(Component& c) {
    // Handles whose component is gone are swept out along the way.
    std::erase_if(Controllers(), [&](const Handle<Component>& h) { return h.target() == &c || !h; });
}

// Here which is 0 for min, 1 for preferred and anything else for flexible. A negative result means
// not set, so callers test for >= 0 before using it.
float Get(const LayoutElement& e, int axis, int which) {
    switch (which) {
    case 0: return axis == 0 ? e.minWidth : e.minHeight;
    case 1: return axis == 0 ? e.preferredWidth : e.preferredHeight;
    default: return axis == 0 ? e.flexibleWidth : e.flexibleHeight;
    }
}

// A disabled element counts as absent, so its ignoreLayout has no effect either.
const LayoutElement* ElementOf(const Node& n) {
    auto* e = n.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

// The children that take part in layout, in node order; measuring and arranging both use this
// list, so they agree on who counts.
std::vector<RectTransform*> LayoutChildren(const Node& node) {
    std::vector<RectTransform*> out;
    for (const auto& child : node.children()) {
        if (child->destroyed() || !child->activeInHierarchy()) continue;
        if (const LayoutElement* e = ElementOf(*child); e && e->ignoreLayout) continue;
        out.push_back(&child->rectTransform());
    }
    return out;
}

// Relies on TextAnchor listing its values row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
// gives 1.0 across, 5 / 3 = 1 gives 0.5 down.
float AlignFraction(TextAnchor a, int axis) {
    const int i = static_cast<int>(a);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f; // vertical: 0 = top
}

float Component2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Places child so its rect spans [pos, pos + size] from the parent's left (axis 0) or top (axis 1).
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    // With both anchors on the same edge, sizeDelta along this axis is the size itself.
    if (axis == 0) {
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    child.anchorMin(amin);
    child.anchorMax(amax);
    Vector2 sd = child.sizeDelta();
    if (setSize) (axis == 0 ? sd.x : sd.y) = size;
    child.sizeDelta(sd);
    // Anchored positions refer to the pivot, and y grows upwards. At pos 10, size 40 and pivot
    // 0.5, x becomes 10 + 20 = 30 and y becomes -10 - 20 = -30.
    const float actual = axis == 0 ? sd.x : sd.y;
    Vector2 ap = child.anchoredPosition();
    if (axis == 0)
        ap.x = pos + actual * child.pivot().x;
    else
        ap.y = -pos - actual * (1 - child.pivot().y);
    child.anchoredPosition(ap);
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    // Each axis and size kind falls through on its own: an element that sets just minWidth still
    // leaves the min height to the group.
    if (const LayoutElement* e = ElementOf(rect.node()); e && Get(*e, axis, 0) >= 0) return Get(*e, axis, 0);
    if (auto* g = rect.node().GetComponent<LayoutGroup>(); g && g->enabled()) return g->MinSize(axis);
    return 0;
}

// The first source that applies wins, even if it gives 0; later ones aren't asked.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const Node& n = rect.node();
    float preferred = 0;
    if (const LayoutElement* e = ElementOf(n); e && Get(*e, axis, 1) >= 0)
        preferred = Get(*e, axis, 1);
    else if (auto* g = n.GetComponent<LayoutGroup>(); g && g->enabled())
        preferred = g->PreferredSize(axis);
    else if (auto* t = n.GetComponent<TextLabel>(); t && t->enabled())
        preferred = axis == 0 ? t->preferredWidth() : t->preferredHeight();
    else if (auto* i = n.GetComponent<Image>(); i && i->enabled())
        preferred = Component2(i->nativeSize(), axis);
    // Preferred never drops below min: a preferred 20 with a min of 50 gives 50.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect.node()); e && Get(*e, axis, 2) >= 0) return Get(*e, axis, 2);
    return 0;
}

// Adds sizes and spacing along the main axis and takes the largest child across it. Children of 30
// and 50 with spacing 10 and padding 5 on each side measure 100 along and 60 across. Children the
// group doesn't control count at their current size, for min and preferred alike.
float LayoutGroup::Size(int axis, bool preferred) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const auto children = LayoutChildren(node());
    float total = 0;
    for (RectTransform* c : children) {
        const float s =
            control ? (preferred ? LayoutUtility::GetPreferredSize(*c, axis) : LayoutUtility::GetMinSize(*c, axis))
                    : Component2(c->rect().size(), axis);
        total = axis == _mainAxis ? total + s : std::max(total, s);
    }
    // The check for more than one child also keeps size() - 1 from wrapping around on an empty
    // list.
    if (axis == _mainAxis && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    total += axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    return total;
}

float LayoutGroup::PreferredSize(int axis) const { return Size(axis, true); }
float LayoutGroup::MinSize(int axis) const { return Size(axis, false); }

void LayoutGroup::Arrange() {
    const auto children = LayoutChildren(node());
    if (children.empty()) return;
    const Vector2 size = rectTransform().rect().size();
    // Widths are written before heights are measured, so a height that depends on the width sees
    // the new one.
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float start = axis == 0 ? padding.left : padding.top;
        const float available =
            Component2(size, axis) - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
        std::vector<float> sizes;
        for (RectTransform* c : children)
            sizes.push_back(control ? LayoutUtility::GetPreferredSize(*c, axis) : Component2(c->rect().size(), axis));
        if (axis == _mainAxis) {
            float total = spacing * static_cast<float>(children.size() - 1);
            for (float s : sizes) total += s;
            // Never negative: when the children don't fit they keep their sizes and run past the
            // end.
            float extra = std::max(0.0f, available - total);
            float flexibleTotal = 0;
            std::vector<float> flex;
            for (RectTransform* c : children) {
                float f = LayoutUtility::GetFlexibleSize(*c, axis);
                // Force expand gives every child a weight of at least 1, so children without a
                // flexible size share equally.
                if (expand) f = std::max(f, 1.0f);
                flex.push_back(f);
                flexibleTotal += f;
            }
            float pos = start;
            if (flexibleTotal == 0 || (!control && !expand)) pos += extra * AlignFraction(childAlignment, axis);
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Leftover space is split by weight: 100 extra with weights 1 and 3 gives 25 and
                // 75.
                const float share = flexibleTotal > 0 ? extra * flex[i] / flexibleTotal : 0;
                const float s = control ? sizes[i] + share : sizes[i];
                // A controlled child grows to fill its slot. An uncontrolled one keeps its size,
                // and its share becomes free room in the slot, where the alignment places it.
                const float slot = control ? s : sizes[i] + share;
                SetChildAlongAxis(*children[i], axis, pos + (slot - s) * AlignFraction(childAlignment, axis), s,
                                  control);
                pos += slot + spacing;
            }
        } else {
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Across the main axis a controlled child fills the space when expanding and is
                // otherwise capped at it; an uncontrolled child keeps its size. A child of 60 in
                // 100, centered, starts 20 in.
                const float s = control && expand ? available : std::min(sizes[i], control ? available : sizes[i]);
                SetChildAlongAxis(*children[i], axis, start + (available - s) * AlignFraction(childAlignment, axis), s,
                                  control);
            }
        }
    }
}

void LayoutGroup::OnEnabled() {
    Component::OnEnabled();
    Register(*this);
}

void LayoutGroup::OnDisabled() {
    Component::OnDisabled();
    Unregister(*this);
}

// Width goes first, so a height that depends on it is measured against the fitted width. An
// unconstrained axis is left alone.
void ContentSizeFitter::Apply() {
    RectTransform& rt = rectTransform();
    if (horizontalFit != FitMode::Unconstrained)
        rt.SetSizeWithCurrentAnchors(true, horizontalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 0)
                                                                             : LayoutUtility::GetPreferredSize(rt, 0));
    if (verticalFit != FitMode::Unconstrained)
        rt.SetSizeWithCurrentAnchors(false, verticalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 1)
                                                                            : LayoutUtility::GetPreferredSize(rt, 1));
}

void ContentSizeFitter::OnEnabled() {
    Component::OnEnabled();
    Register(*this);
}

void ContentSizeFitter::OnDisabled() {
    Component::OnDisabled();
    Unregister(*this);
}

namespace {
void Fitters(Node& n) {
    if (!n.activeInHierarchy()) return;
    // Children come first, because a parent's fitter measures them and needs their fitted sizes.
    for (std::size_t i = 0; i < n.children().size(); ++i) Fitters(*n.children()[i]);
    if (auto* f = n.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Apply();
}
void Groups(Node& n) {
    if (!n.activeInHierarchy()) return;
    // The parent comes first, because it may resize a child whose own group then divides that new
    // size.
    if (auto* g = n.GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
    for (std::size_t i = 0; i < n.children().size(); ++i) Groups(*n.children()[i]);
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Fitters(root.node());
    Groups(root.node());
    // Groups may have resized rects that the first pass measured, so the fitters run once more.
    Fitters(root.node());
}

void LayoutRebuilder::RebuildAll() {
    auto& controllers = Controllers();
    // Must come first: the loops below dereference every handle.
    std::erase_if(controllers, [](const Handle<Component>& h) { return !h; });
    // Only layout roots: controllers with no controller above them.
    std::vector<Node*> roots;
    for (auto& h : controllers) {
        Node* n = &h->node();
        bool nested = false;
        // Climbs all the way up, so a controller is nested even when plain nodes lie between it
        // and the one above. The layout from that root reaches it.
        for (Node* p = n->parent(); p && !nested; p = p->parent())
            for (auto& other : controllers)
                if (&other->node() == p) {
                    nested = true;
                    break;
                }
        // A group and a fitter on the same node are two entries in the list; the search keeps that
        // node from being laid out twice.
        if (!nested && std::find(roots.begin(), roots.end(), n) == roots.end()) roots.push_back(n);
    }
    for (Node* n : roots) ForceRebuildLayoutImmediate(n->rectTransform());
}

} // namespace Engine
