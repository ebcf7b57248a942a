// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Scrolling the parts list window through 500 values, a frame at a time (offscreen): the time to
// scroll three rows on and paint the visible table, with the band delegate and, in the same run,
// the same table without it. Prints the median and the worst frame of each and their ratio, and
// before that the time to open the list to its first paint.
// Usage: QT_QPA_PLATFORM=offscreen bench_list_scroll
#include "core/standard_series.h"
#include "list_window/frm_list.h"
#include "list_window/parts_list_model.h"
#include "ui/app_setup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 500 distinct values: the E96 series over six decades, 1 % and 5 %, four parts each.
tq::PartsList fiveHundredValues()
{
    tq::PartsList list;
    int reference = 1;
    for (int decade = 0; decade < 6 && list.resistors.size() < 500; ++decade) {
        for (int digits : tq::standardSeries()[4].values) {
            for (int tolerance : {1, 5}) {
                if (list.resistors.size() == 500)
                    break;
                tq::ListedResistor r;
                for (int i = 0; i < 4; ++i)
                    r.references.push_back("R" + std::to_string(reference++));
                r.quantity = 4;
                r.ohms = tq::Decimal::of(digits, decade - 1);
                r.tolerancePercent = tq::Decimal::of(tolerance);
                list.resistors.push_back(r);
            }
        }
    }
    return list;
}

struct Frames {
    double median;
    double worst;
};

Frames scrollThrough(QTableView* table)
{
    QScrollBar* bar = table->verticalScrollBar();
    std::vector<double> frames;
    for (int pass = 0; pass < 2; ++pass) {
        bar->setValue(0);
        QApplication::processEvents();
        for (int value = 0; value <= bar->maximum(); value += 3) {
            QElapsedTimer frame;
            frame.start();
            bar->setValue(value);
            table->viewport()->repaint();
            frames.push_back(frame.nsecsElapsed() / 1e6);
        }
    }
    std::sort(frames.begin(), frames.end());
    return {frames[frames.size() / 2], frames.back()};
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tq::ui::prepareApplication();
    QTemporaryDir data;
    tq::list::TickStore ticks(data.filePath("ticks.json"));
    tq::list::frmList window(ticks);
    const tq::PartsList list = fiveHundredValues();
    // Opening the list in a running program: grouping, the model, the layout and the first paint.
    QElapsedTimer opening;
    opening.start();
    window.showList(data.filePath("kit.csv"), QByteArray("kit"), list);
    window.show();
    window.repaint();
    QApplication::processEvents();
    const double openMs = opening.nsecsElapsed() / 1e6;
    QTableView* table = window.table();
    std::printf("opening %d values in a running program, to the first paint: %.1f ms (target: under 100 ms)\n",
                table->model()->rowCount(), openMs);

    const Frames drawn = scrollThrough(table);
    table->setItemDelegateForColumn(tq::list::PartsListModel::Drawing, nullptr);
    const Frames plain = scrollThrough(table);
    std::printf("scrolling %d values, 3 rows a frame, offscreen\n", table->model()->rowCount());
    std::printf("  with the band delegate     median %6.2f ms   worst %6.2f ms\n", drawn.median, drawn.worst);
    std::printf("  without it                 median %6.2f ms   worst %6.2f ms\n", plain.median, plain.worst);
    std::printf("  ratio                      median %6.2f x    (target: every frame under 16 ms)\n",
                drawn.median / plain.median);
    return 0;
}
