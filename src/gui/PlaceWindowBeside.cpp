#include "gui/PlaceWindowBeside.h"

#include <algorithm>

namespace velmora {

QPoint PlaceWindowBeside(const ScreenRect& owner, int width, int height, const ScreenRect& work) {
    int left = owner.right;
    if (left + width > work.right) left = owner.left - width >= work.left ? owner.left - width : work.right - width;
    int top = std::min(owner.top, work.bottom - height);
    return {std::max(left, work.left), std::max(top, work.top)};
}

}  // namespace velmora
