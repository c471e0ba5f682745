#pragma once
// UiBuilder: a few chained calls per node so a template reads like its layout.
//   UiBuilder root(node);
//   auto title = root.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 80);
//   auto& label = title.Add<RichText>();
//   root.Child("Ok").Pos(0, -200).Size(300, 100).With<Image>([](Image& i) { i.color(Color::white()); });

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <string>

namespace Engine {

class UiBuilder {
public:
    explicit UiBuilder(Node& node) : _node(&node) {}

    Node& node() const { return *_node; }
    RectTransform& rect() const { return _node->rectTransform(); }
    UiBuilder Child(std::string name) const { return UiBuilder(Node::Create(std::move(name), _node)); }

    const UiBuilder& Anchors(Vector2 min, Vector2 max) const {
        rect().anchorMin(min);
        rect().anchorMax(max);
        return *this;
    }
    // Anchors to the parent's edges with the given insets (left, bottom, right, top).
    const UiBuilder& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) const {
        Anchors({0, 0}, {1, 1});
        rect().offsetMin({left, bottom});
        rect().offsetMax({-right, -top});
        return *this;
    }
    const UiBuilder& Pivot(Vector2 p) const {
        rect().pivot(p);
        return *this;
    }
    const UiBuilder& Pos(float x, float y) const {
        rect().anchoredPosition({x, y});
        return *this;
    }
    const UiBuilder& Size(float w, float h) const {
        rect().sizeDelta({w, h});
        return *this;
    }
    const UiBuilder& Scale(float x, float y, float z = 1) const {
        rect().localScale({x, y, z});
        return *this;
    }
    const UiBuilder& Active(bool active) const {
        _node->SetActive(active);
        return *this;
    }
    template <class T, class... A>
    T& Add(A&&... args) const {
        return _node->AddComponent<T>(std::forward<A>(args)...);
    }
    template <class T, class Fn>
    const UiBuilder& With(Fn&& configure) const {
        configure(_node->AddComponent<T>());
        return *this;
    }

private:
    Node* _node;
};

} // namespace Engine
