// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The baselines for start-up figures: the least a Qt 6 Widgets program does to show a window of
// the same size, and (with --text) the same window with one line of text, which brings up the
// font system that every window with words in it pays for.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(415, 121);
    if (app.arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Widerstands-Typ:"), &window))->move(12, 12);
    window.show();
    return app.exec();
}
