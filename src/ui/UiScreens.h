#pragma once
// The screen toolkit's own screens and its part of the app's first scene. The composition root
// calls both; tests of screens that need the toolkit call them too.

namespace Engine {
class Node;
}

namespace Quor::Ui {

// The message popup, the text entry popup, the page header and the side menu window.
void RegisterScreens();

// The first scene's toolkit managers, where missing: the scene manager (its canvas root under
// `parent` when given), the shields, sound and the input gate on the scene's event system. They
// persist for the process.
void CreateManagers(Engine::Node* parent = nullptr);

} // namespace Quor::Ui
