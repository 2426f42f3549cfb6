#pragma once
// What the tty and COM backends share: the ports listed last and the ports open, and their look-ups
// (a listed port by its index, an open port by its handle), so that a fix to one reaches both.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ftdi_api.h"
#include "core/ftdi_description_buffers.h"
#include "link/serial_backend.h"

namespace alt::link {

// `Port` is a backend's open port (a file descriptor, a Windows handle).
template <class Port> class SerialPortTable {
  public:
    // Lists exactly `fixedPort`, described as "FT201X", when one is named, else what `enumerate`
    // finds; fills the caller's description buffers and count as the D2XX listing does.
    template <class Enumerate>
    FT_STATUS List(const std::string& fixedPort, Enumerate enumerate, char** buffers, uint32_t* count) {
        if (!fixedPort.empty())
            listed_ = {{fixedPort, "FT201X"}};
        else
            listed_ = enumerate();
        std::vector<std::string> descriptions;
        for (const auto& device : listed_)
            descriptions.push_back(device.description);
        FillDescriptionBuffers(buffers, descriptions);
        if (count) *count = static_cast<uint32_t>(listed_.size());
        return FT_OK;
    }

    const std::vector<SerialDevice>& Listed() const { return listed_; }
    // The listed device `index` names; nothing outside the last listing.
    const SerialDevice* ListedAt(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= listed_.size()) return nullptr;
        return &listed_[static_cast<std::size_t>(index)];
    }

    // Keeps an opened port; its address is the handle.
    Port* Add(std::unique_ptr<Port> port) {
        open_.push_back(std::move(port));
        return open_.back().get();
    }
    Port* Find(FT_HANDLE handle) const {
        for (const auto& port : open_)
            if (port.get() == handle) return port.get();
        return nullptr;
    }
    // Hands the port back to be closed by its backend; nothing for a handle that is not open.
    std::unique_ptr<Port> Remove(FT_HANDLE handle) {
        const auto it =
            std::find_if(open_.begin(), open_.end(), [&](const auto& port) { return port.get() == handle; });
        if (it == open_.end()) return nullptr;
        std::unique_ptr<Port> port = std::move(*it);
        open_.erase(it);
        return port;
    }
    const std::vector<std::unique_ptr<Port>>& Open() const { return open_; }

  private:
    std::vector<SerialDevice> listed_;
    std::vector<std::unique_ptr<Port>> open_;
};

} // namespace alt::link
