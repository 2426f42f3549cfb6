// Turns one Markdown manual into an A4 PDF: help_pdf SOURCE.md OUTPUT.pdf
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {
constexpr double kWidestPicture = 576.0; // pixels of the layout, 96 a inch
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: help_pdf SOURCE.md OUTPUT.pdf\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "help_pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    const QString text = QString::fromUtf8(source.readAll());
    document.setMarkdown(text);
    // Pictures ("![...](name.png)") lie beside the manual; they are the document's resources,
    // added once the text is in (setting the text clears them).
    const QDir folder = QFileInfo(source).absoluteDir();
    const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+\.png)\))"));
    for (auto match = picture.globalMatch(text); match.hasNext();) {
        const QString name = match.next().captured(1);
        QImage image(folder.filePath(name));
        if (image.isNull()) {
            std::fprintf(stderr, "help_pdf: cannot read the picture %s\n", name.toLocal8Bit().constData());
            return 1;
        }
        // At most 6 inches wide on the page, all of its pixels kept.
        image.setDevicePixelRatio(std::max(1.0, image.width() / kWidestPicture));
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    }

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The document lays out its own margins (2 cm) when it is printed.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(document.toPlainText().section(QLatin1Char('\n'), 0, 0));
    writer.setCreator(QStringLiteral("Altimetr"));
    document.print(&writer);
    return QFile::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
