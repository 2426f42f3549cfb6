// Makes the Windows icon file (.ico) from the program's SVG icon: one PNG per size Windows asks for, from
// the 16-pixel list entry to the 256-pixel tile. Run at build time by a native build, as a cross build
// cannot run what it builds.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: altimetr_windows_icon ICON.svg ICON.ico\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "altimetr_windows_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<int> sizes{16, 20, 24, 32, 40, 48, 64, 256};
    std::vector<QByteArray> pictures;
    for (const int size : sizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pictures.push_back(png);
    }

    // The icon directory: a 6-byte header, a 16-byte entry per picture, then the pictures (little-endian;
    // a size of 256 is written as 0).
    QByteArray ico;
    const auto put16 = [&ico](quint16 value) {
        const quint16 little = qToLittleEndian(value);
        ico.append(reinterpret_cast<const char*>(&little), 2);
    };
    const auto put32 = [&ico](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        ico.append(reinterpret_cast<const char*>(&little), 4);
    };
    put16(0);
    put16(1); // an icon, not a cursor
    put16(static_cast<quint16>(sizes.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        ico.append(static_cast<char>(sizes[i] % 256));
        ico.append(static_cast<char>(sizes[i] % 256));
        ico.append('\0'); // no palette
        ico.append('\0');
        put16(1);  // planes
        put16(32); // bits per pixel
        put32(static_cast<quint32>(pictures[i].size()));
        put32(offset);
        offset += static_cast<quint32>(pictures[i].size());
    }
    for (const QByteArray& png : pictures)
        ico.append(png);

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size() || !out.commit()) {
        std::fprintf(stderr, "altimetr_windows_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
