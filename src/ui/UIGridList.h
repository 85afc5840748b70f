#pragma once

#include "ui/UIListView.h"

namespace Quorvel::QuorvelGUI {

/// A list view that lays its rows out as a grid of `columnNumber` cells per grid row.
class UIGridList : public UIListView {
public:
    /// Cells per grid row.
    int columnNumber = 2;
    /// Added to the cell width between neighbouring columns.
    float boxSizeX = 3;
    /// Subtracted from the cell height between neighbouring grid rows.
    float boxSizeY = 3;

    /// The release without the list view's own fling handling: the fling speed is measured only.
    void TouchUp(const Platform::TouchHit& hit) override;
    /// Measures the ends, lays the grid out and takes the extent as the lower limit; places no end-row
    /// markers.
    void ListSecondSetupCalculate() override;

private:
    void SetUpGrid();
};

} // namespace Quorvel::QuorvelGUI
