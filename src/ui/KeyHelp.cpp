/*
 * Copies the rows of the KeyHelp components in use into one list sorted by component order.
 */
#include "ui/KeyHelp.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Quorvel::QuorvelGUI {

std::vector<KeyHelp::Row> KeyHelp::CurrentRows()
{
    std::vector<KeyHelp*> helps;
    Platform::Engine::Get().FindObjectsOfType(helps);
    std::erase_if(helps, [](const KeyHelp* help) { return !help->IsActiveAndEnabled(); });
    // Stable: orders 1, 0, 1 give the 0 first, then both 1s as found.
    std::stable_sort(helps.begin(), helps.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    std::vector<Row> rows;
    for (const KeyHelp* help : helps) {
        rows.insert(rows.end(), help->rows.begin(), help->rows.end());
    }
    return rows;
}

} // namespace Quorvel::QuorvelGUI
