#pragma once
// The main window's model without the window: a private settings store in a temporary folder and the
// recording prompts port, so that the commands and the presenter run with no display and no dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/device_rules.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "files/settings_store.h"
#include "support/image_builder.h"
#include "support/recording_prompts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

class LogicFixture : public ::testing::Test {
  protected:
    // Polish, as at the first start.
    void SetUp() override { Start(Language::Polish); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Start(Language language) {
        dir_ = std::filesystem::temp_directory_path() /
               ("altimetr-logic-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "documents");
        files::SettingsLocations where;
        where.DataFolder = Path("data");
        where.ProgramPath = Path("bin/altimetr");
        where.SettingsFile = Path("settings.ini");
        where.DocumentsFolder = Path("documents");
        store_ = std::make_unique<files::SettingsStore>(where);
        model_ = std::make_unique<MainWindowModel>(flights_, device_, *store_, prompts_);
        ConstructMainWindow(*model_, language);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes `bytes` to `name` in the test's folder (its folders made first) and gives its path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    static std::vector<uint8_t> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A BMP280 flight of 100 samples that climbs about 20 m and comes back, flown by `competitor`.
    static std::vector<uint8_t> Flight(uint16_t competitor = 7) {
        alt::testing::ImageBuilder b = alt::testing::Bmp280Datasheet(2500, 2);
        b.Put16(1, competitor);
        b.Put8(5, 25);
        b.Samples(20, 32493, 25947);
        for (int i = 0; i < 40; ++i)
            b.Sample(32493, static_cast<uint16_t>(25947 + 2 * i));
        for (int i = 40; i > 0; --i)
            b.Sample(32493, static_cast<uint16_t>(25947 + 2 * i));
        return b.Build(true);
    }

    MainWindowModel& Model() { return *model_; }
    MainWindowFields& Fields() { return model_->fields; }
    FlightState& Flights() { return flights_; }
    DeviceIdentity& Device() { return device_; }
    files::SettingsStore& Store() { return *store_; }

    alt::testing::RecordingPrompts prompts_;

  private:
    std::filesystem::path dir_;
    FlightState flights_;
    DeviceIdentity device_;
    std::unique_ptr<files::SettingsStore> store_;
    std::unique_ptr<MainWindowModel> model_;
};

} // namespace alt::ui
