#pragma once
// The commands that talk to the altimeter: read a flight, reset it, its settings and the factory
// set-up. Owns the port backend chosen by the command-line options and the one adapter connection.
#include <memory>
#include <string>

#include "ui/logic/window_model.h"

class QWidget;

namespace alt::link {
class Adapter;
class FtdiApi;
class ProtocolLog;
} // namespace alt::link

namespace alt::ui {

struct WindowOptions;

class DeviceCommands {
  public:
    DeviceCommands(MainWindowModel& model, const WindowOptions& options);
    ~DeviceCommands();

    // "Odczyt Altimetru": downloads the flight (the prompts port repaints the progress fields).
    void Download();
    // "Zerowanie".
    void Reset();
    // "Ustawienia" > "Altimetr": reads the settings and shows the settings window on the main window.
    void OpenSettings(QWidget* settingsWindow, QWidget* mainWindow);
    // "Setup Default".
    void SetupDefault();
    // Closes the connection (at exit).
    void Close();

    link::Adapter* Adapter() const { return adapter_.get(); }

  private:
    // The connection, or nothing with the backend's own failure shown.
    link::Adapter* Connection();

    MainWindowModel& model_;
    std::string backendError_;
    std::unique_ptr<link::FtdiApi> api_;
    std::unique_ptr<link::ProtocolLog> protocol_; // when the log asks for the link's frames
    std::unique_ptr<link::Adapter> adapter_;
};

} // namespace alt::ui
