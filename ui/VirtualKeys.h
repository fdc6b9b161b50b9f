// The key codes the main window acts on.
#pragma once

class QKeyEvent;

// The key codes the main window's key handler acts on.
enum : int {
    vkReturn = 13,
    vkAdd = 107,      // plus on the numeric pad
    vkSubtract = 109, // minus on the numeric pad
    vkF2 = 113,
    vkOemPlus = 187,  // plus on the main keyboard
    vkOemMinus = 189, // minus on the main keyboard
};

// The key code of a Qt key event, or 0 for a key the handler does not know. The main keyboard's
// plus key is also the one that shows '=' unshifted, and its minus key the one that shows '_'
// shifted, so both characters of each key count.
int VirtualKeyOf(const QKeyEvent& event);
