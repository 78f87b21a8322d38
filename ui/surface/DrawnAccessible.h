#pragma once

namespace ui {

// Lets screen readers and automated players see the drawn controls, which have no widget of their
// own: each label and picture is a child of its client area's accessible interface, with its role,
// its text and its rectangle on the screen. Installed once; later calls do nothing.
void installDrawnAccessibility();

} // namespace ui
