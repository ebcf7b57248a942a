// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// compare_pictures EXPECTED TAKEN: exit 0 when the two pictures have the same size and the same
// pixels, whatever the PNG encoder made of them (a zlib or libpng update changes the bytes, not
// the picture); otherwise says where they first differ and exits 1.
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_pictures EXPECTED TAKEN\n");
        return 2;
    }
    const QImage expected = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QImage taken = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull() || taken.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", expected.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    if (expected.size() != taken.size()) {
        std::printf("size %dx%d, expected %dx%d\n", taken.width(), taken.height(), expected.width(), expected.height());
        return 1;
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != taken.pixel(x, y)) {
                std::printf("first differing pixel at (%d, %d): #%08x, expected #%08x\n", x, y, taken.pixel(x, y),
                            expected.pixel(x, y));
                return 1;
            }
        }
    }
    return 0;
}
