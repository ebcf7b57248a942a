// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The baseline for the sorting sheet: the least a Qt program does to write a one-page PDF with
// one line of text, without a display. Usage: one-page-pdf FILE.pdf
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    painter.drawText(QPointF(400, 400), QStringLiteral("Sortierblatt"));
    return painter.end() ? 0 : 1;
}
