#pragma once
// The judges' desk in the window: the number field (a barcode reader types into it), the round, Issue and
// Take back, and a big-type screen the competitor reads from a step away: the issue's announcement or
// the verdict with "Zgoda" / "Agree" and "Protest". It goes back to the desk after a few seconds or a key.
#include <QDialog>
#include <functional>
#include <memory>

#include "core/flight_state.h"
#include "ui/logic/desk_screen.h"
#include "ui/logic/window_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace alt::link {
class Adapter;
}

namespace alt::ui {

class DeskDialog : public QDialog {
    Q_OBJECT
  public:
    // `adapter`: the window's connection (nothing: the steps say that no adapter is there).
    // `printSheet` prints a flight's evidence sheet (its path).
    DeskDialog(QWidget* parent, MainWindowModel& model, link::Adapter* adapter,
               std::function<void(const std::string&)> printSheet);
    ~DeskDialog() override;

    // What a barcode reader types into the number field (without its Enter).
    void TypeNumber(const std::string& digits);
    // The buttons' work, public for tests and the window's pictures.
    void Issue();
    void TakeBack();
    void Answer(commands::VerdictAnswer answer);
    void Back();
    const DeskScreen& Screen() const { return screen_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Step(const std::function<void(commands::DeskLink&)>& step);
    void Show();
    std::string Folder() const;

    MainWindowModel& model_;
    link::Adapter* adapter_;
    std::function<void(const std::string&)> printSheet_;
    FlightState flights_; // the desk's reads never replace the window's flight
    std::unique_ptr<commands::PromptsObserver> observer_;
    DeskScreen screen_;
    QLineEdit* competitor_ = nullptr;
    QSpinBox* round_ = nullptr;
    QPushButton* issue_ = nullptr;
    QPushButton* takeBack_ = nullptr;
    QLabel* big_ = nullptr;
    QLabel* small_ = nullptr;
    QPushButton* agree_ = nullptr;
    QPushButton* protest_ = nullptr;
    QPushButton* sheet_ = nullptr;
    QPushButton* back_ = nullptr;
    QTimer* backTimer_ = nullptr;
};

} // namespace alt::ui
