// A third language is one more column of the text catalogue: with a made-up one installed (the English
// texts in capitals), the main window, its contest panel and its message boxes show no word in another
// language.
#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QtTest>

#include "../support/capitals_language.h"
#include "support/window_fixture.h"
#include "ui/contest_dock.h"

using namespace alt;
using alt::test::WindowFixture;

namespace {

// Every text the window shows: its title, menus, buttons, labels, group and panel titles, the contest
// table's headings and cells.
std::vector<std::string> ShownTexts(QWidget& window) {
    std::vector<std::string> texts{window.windowTitle().toStdString()};
    for (const QAction* action : window.findChildren<QAction*>())
        if (!action->isSeparator()) texts.push_back(action->text().remove('&').toStdString());
    for (const QMenu* menu : window.findChildren<QMenu*>())
        texts.push_back(menu->title().remove('&').toStdString());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts.push_back(button->text().remove('&').toStdString());
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts.push_back(group->title().toStdString());
    for (const QDockWidget* dock : window.findChildren<QDockWidget*>())
        texts.push_back(dock->windowTitle().toStdString());
    for (const QTableView* table : window.findChildren<QTableView*>()) {
        const QAbstractItemModel* model = table->model();
        if (model == nullptr) continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            texts.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
            for (int r = 0; r < model->rowCount(); ++r)
                texts.push_back(model->index(r, c).data().toString().toStdString());
        }
    }
    return texts;
}

} // namespace

class TestThirdLanguage : public QObject {
    Q_OBJECT
  private slots:
    void windowPanelAndMessagesSpeakTheInstalledLanguage();
};

void TestThirdLanguage::windowPanelAndMessagesSpeakTheInstalledLanguage() {
    const Language capitals = testing::InstallCapitals();
    WindowFixture f("default", capitals);
    // A contest with one flight read into it: the panel shows its row.
    const std::string folder = f.Path("CUP");
    f.prompts.files = {folder};
    f.prompts.typed = {"CUP"};
    f.Window().NewContest1Click();
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    // A message box: the same flight read again is already in the folder.
    f.Window().B_Odczyt_AltimetruClick();

    // Data the texts carry: the folder, the flight's file, the unit of the time axis; and the language
    // menu, which names each language in itself.
    std::vector<std::string> data{folder, f.Model().contest.rows[0].file, f.Path(""), "[sek]"};
    for (const Language language : kLanguages)
        data.push_back(text::LanguageOwnName.Pick(language));
    std::vector<std::string> shown = ShownTexts(f.Window());
    for (const auto& message : f.prompts.messages) {
        shown.push_back(message.text);
        shown.push_back(message.caption);
    }
    QStringList left;
    for (const std::string& text : shown)
        if (!testing::LowercaseWords(text, data).empty()) left << QString::fromStdString(text);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestThirdLanguage)
#include "test_third_language.moc"
