/*
 * Groups the nodes by the palette colour their table entry maps to, and sends one legend line per
 * colour, in the order each colour first appears.
 */
#include "engines/Legend.h"

#include "surface/Palette.h"

#include <QCoreApplication>

#include <map>
#include <vector>

namespace tolvane {

void nodeLegend(Canvas& s, const ColorTable& colors, int offset, int nodes) {
    // Named up to three nodes a colour; the count says how many more.
    constexpr size_t kNamed = 3;
    struct Nodes {
        std::vector<int> named;
        int count = 0;
    };
    std::vector<int> order;
    // The map gathers each colour's nodes, and `order` keeps them in first-seen order, which the
    // map alone would lose.
    std::map<int, Nodes> byColour;
    for (int i = 1; i <= nodes; ++i) {
        const int palette = paletteIndexForEntry(colors, i + offset);
        Nodes& n = byColour[palette];
        // A count going from 0 to 1 marks a colour's first node.
        if (n.count++ == 0) order.push_back(palette);
        if (n.named.size() < kNamed) n.named.push_back(i);
    }
    for (int palette : order) {
        const Nodes& n = byColour[palette];
        if (n.count == 1) {
            s.legend(palette, QCoreApplication::translate("Legend", "node %1").arg(n.named[0]));
            continue;
        }
        QStringList numbers;
        for (int i : n.named)
            numbers << QString::number(i);
        QString list = numbers.join(QStringLiteral(", "));
        // With nodes 1, 8, 15 and 22 on one colour, only three are named and the line reads "nodes
        // 1, 8, 15 and 1 more".
        if (n.count > int(n.named.size()))
            list = QCoreApplication::translate("Legend", "%1 and %2 more")
                       .arg(list)
                       .arg(n.count - int(n.named.size()));
        s.legend(palette, QCoreApplication::translate("Legend", "nodes %1").arg(list));
    }
}

} // namespace tolvane
