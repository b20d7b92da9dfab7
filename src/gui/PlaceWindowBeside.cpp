#include "gui/PlaceWindowBeside.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velmora {

QPoint PlaceWindowBeside(const ScreenRect& owner, int width, int height, const ScreenRect& work) {
    int left = owner.right;
    if (left + width > work.right) left = owner.left - width >= work.left ? owner.left - width : work.right - width;
    int top = std::min(owner.top, work.bottom - height);
    return {std::max(left, work.left), std::max(top, work.top)};
}

ScreenRect PlaceWindowBesideClearOf(const ScreenRect& owner, const std::optional<ScreenRect>& other, int width,
                                    int height, int minimumWidth, const ScreenRect& work) {
    const QPoint beside = PlaceWindowBeside(owner, width, height, work);
    const int top = beside.y(), bottom = top + height;
    // The windows in the way along the row, by their left edges.
    std::vector<std::pair<int, int>> taken = {{owner.left, owner.right}};
    if (other && other->top < bottom && other->bottom > top) taken.emplace_back(other->left, other->right);
    std::sort(taken.begin(), taken.end());
    struct Stretch {
        int left, right, rank;  // rank: 0 right of the owner, 1 left of it, 2 elsewhere
    };
    std::vector<Stretch> free;
    int from = work.left;
    for (const auto& [left, right] : taken) {
        if (left > from) free.push_back({from, std::min(left, work.right), 2});
        from = std::max(from, right);
    }
    if (work.right > from) free.push_back({from, work.right, 2});
    for (Stretch& s : free) s.rank = s.left == owner.right ? 0 : s.right == owner.left ? 1 : 2;
    std::stable_sort(free.begin(), free.end(), [](const Stretch& a, const Stretch& b) { return a.rank < b.rank; });

    for (const Stretch& s : free) {
        if (s.right - s.left < width) continue;
        const int left = s.rank == 1 ? s.right - width : s.left;
        return {left, top, left + width, bottom};
    }
    const Stretch* widest = nullptr;
    for (const Stretch& s : free) {
        if (!widest || s.right - s.left > widest->right - widest->left) widest = &s;
    }
    if (widest && widest->right - widest->left >= minimumWidth) return {widest->left, top, widest->right, bottom};
    return {beside.x(), top, beside.x() + width, bottom};
}

}  // namespace velmora
