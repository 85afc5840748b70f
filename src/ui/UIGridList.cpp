/*
 * Places the rows of a list in cells, filling a grid row from left to right before stepping down,
 * and takes the list's extent from edges measured on its end cells. Dragging and gliding stay with
 * UIListView.
 */
#include "ui/UIGridList.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::QuorvelGUI {

void UIGridList::TouchUp(const Platform::TouchHit& hit)
{
    if (!ListMovingBlocked) {
        UIBaseListView::TouchUp(hit);
    }
}

void UIGridList::ListSecondSetupCalculate()
{
    const auto* object = listObject.Get();
    if (!object || object->ChildCount() == 0) {
        return;
    }
    // Measured before the layout moves the rows.
    const std::size_t count = object->ChildCount();
    float m1 = 0;
    float m2 = 0;
    if (Vertical()) {
        m1 = UIRow::Measure(*object->Child(0)).Max().y;
        m2 = UIRow::Measure(*object->Child(count - 1)).Min().y;
    } else {
        // The last cell of the first grid row, capped at the last child: index 1 for 5 rows in 2
        // columns, index 2 for 3 rows in 4 columns.
        const std::size_t endOfFirstGridRow =
            std::min(count - 1, static_cast<std::size_t>(std::max(columnNumber - 1, 0)));
        m1 = UIRow::Measure(*object->Child(0)).Min().x;
        m2 = UIRow::Measure(*object->Child(endOfFirstGridRow)).Max().x;
    }
    SetUpGrid();
    listHeight = Vertical() ? std::fabs(m1 + m2) : -(m1 + m2);
    lastRowLocalPositionConst = listHeight;
}

void UIGridList::SetUpGrid()
{
    const auto* object = listObject.Get();
    if (!object || columnNumber <= 0) {
        return;
    }
    const auto rows = object->Children();
    const std::size_t n = rows.size();
    const auto c = static_cast<std::size_t>(columnNumber);
    std::size_t next = 0;
    float y = startYLocal;
    // The extra pass takes a partly filled last grid row: 5 cells in 2 columns need passes 0 to 2.
    // With 4 cells the third pass places nothing, as next has reached n.
    for (std::size_t r = 0; r <= n / c; ++r) {
        float x = startXLocal;
        for (std::size_t cell = 0; cell < c && next < n; ++cell, ++next) {
            Platform::GameObject* row = rows[next];
            row->SetLocalPosition({x, y, row->LocalPosition().z});
            x += rowSize.x + boxSizeX;
        }
        y -= rowSize.y - boxSizeY;
    }
}

} // namespace Quorvel::QuorvelGUI
