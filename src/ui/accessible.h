#pragma once
// What assistive technology (a screen reader, switch access; AT-SPI on
// Linux) finds in the program's own widgets, which Qt cannot tell by itself:
// the arrows are buttons whose press sends their key, the painted parts of
// the title bar are buttons of their own, and image holders that are never
// shown stay out of the tree.

class QWidget;

// Installs the program's accessible interfaces; only the first call does.
void InstallAccessibility();

// The container's hidden children are left out of its accessible children:
// Qt lists them (as invisible), and a screen reader would offer them.
void ExposeShownChildrenOnly(QWidget* container);
