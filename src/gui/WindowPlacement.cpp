#include "gui/WindowPlacement.h"

namespace velmora {

// C++ integer division truncates toward zero: (-5) / 2 == -2, which is the rule here.

QPoint PlaceDialogCentred(const ScreenRect& owner, int width, int height, const ScreenRect& work) {
    int top = owner.top + (owner.Height() - height) / 2;
    int left = owner.left + (owner.Width() - width) / 2;
    if (top < work.top) top = work.top;
    if (top > work.bottom - height) top = work.bottom - height;
    if (left < work.left) left = work.left;
    if (left > work.right - width) left = work.right - width;
    return {left, top};
}

QPoint PlaceWindowOver(const ScreenRect& owner, int width, int height, const ScreenRect& work) {
    int left = owner.left + (owner.Width() - width) / 2;
    int top = owner.top + (owner.Height() - height) / 2;
    if (left < work.left) left = work.left;
    if (top < work.top) top = work.top;
    return {left, top};
}

}  // namespace velmora
