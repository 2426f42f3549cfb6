/*
 * Talks to FTDI chips over USB through libftdi1 instead of a serial port. ListDevices and Open
 * each search the bus afresh, so an index fits only while the set of devices stays the same
 * between the two. Open stores a Port with its own ftdi_context in open_ and hands out its
 * address, which the transfer calls look up before use. SetTimeouts stores the read limit that
 * Read then enforces with its own loop.
 */
#include "link/libftdi_backend.h"

#include <ftdi.h>
#include <libusb.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/ftdi_description_buffers.h"
#include "link/serial_backend.h"

namespace alt::link {

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint16_t kFtxProduct = 0x6015; // FT-X family, the FT201X among them

// Owns its context from Open until Release. A readTimeoutMs of 0, the value after Open, lets Read
// wait without limit.
struct Port {
    ftdi_context* context = nullptr;
    uint32_t readTimeoutMs = 0;
};

class LibftdiBackend : public FtdiApi {
  public:
    ~LibftdiBackend() override {
        for (auto& port : open_)
            Release(*port);
    }

    FT_STATUS ListDevices(char** buffers, uint32_t* count, uint32_t /*flags*/) override {
        // Set first, so that the error returns below leave a count of 0.
        if (count) *count = 0;
        ftdi_context* context = ftdi_new();
        if (!context) return FT_OTHER_ERROR;
        ftdi_device_list* list = nullptr;
        // Vendor and product 0 list the standard FTDI chips, the FT-X family (0403:6015) among them.
        const int found = ftdi_usb_find_all(context, &list, 0, 0);
        if (found < 0) {
            ftdi_free(context);
            return FT_OTHER_ERROR;
        }
        // Each device found gets an entry, readable or not, so that a position here is the index
        // Open counts to.
        std::vector<std::string> descriptions;
        for (ftdi_device_list* item = list; item; item = item->next) {
            char manufacturer[128] = {}, product[128] = {}, serial[128] = {};
            // ftdi_usb_get_strings opens and closes the device; it needs access rights to do so.
            if (ftdi_usb_get_strings(context, item->dev, manufacturer, sizeof manufacturer, product,
                                     sizeof product, serial, sizeof serial) < 0) {
                // The failed call may have filled part of the buffer. Chips of other families keep
                // this empty description.
                product[0] = '\0';
                // Without access rights the strings cannot be read. An FT-X chip is still offered
                // under its chip name, so that opening it fails with the rights message.
                libusb_device_descriptor descriptor{};
                // libusb holds the device descriptor already, so reading it needs no access
                // rights.
                if (libusb_get_device_descriptor(item->dev, &descriptor) == 0 &&
                    descriptor.idProduct == kFtxProduct)
                    std::snprintf(product, sizeof product, "FT201X (USB product string unreadable)");
            }
            descriptions.emplace_back(product);
        }
        ftdi_list_free(&list);
        ftdi_free(context);
        FillDescriptionBuffers(buffers, descriptions);
        if (count) *count = static_cast<uint32_t>(descriptions.size());
        return FT_OK;
    }

    FT_STATUS Open(int index, FT_HANDLE* handle) override {
        lastOpenDenied_ = false;
        if (handle) *handle = nullptr;
        ftdi_context* context = ftdi_new();
        if (!context) return FT_OTHER_ERROR;
        ftdi_device_list* list = nullptr;
        if (ftdi_usb_find_all(context, &list, 0, 0) < 0) {
            ftdi_free(context);
            return FT_DEVICE_NOT_FOUND;
        }
        ftdi_device_list* item = list;
        // An index past the end stops at null. A negative one never enters the loop and would
        // leave the first device chosen, hence the check of index below.
        for (int i = 0; item && i < index; ++i)
            item = item->next;
        FT_STATUS status = FT_DEVICE_NOT_FOUND;
        if (item && index >= 0) {
            if (ftdi_usb_open_dev(context, item->dev) == 0) {
                status = FT_OK;
            } else {
                // libftdi reports every failed libusb_open alike; ask libusb why.
                libusb_device_handle* probe = nullptr;
                // The probe serves only to learn the error code. Should it succeed, it is closed
                // again and Open still reports FT_DEVICE_NOT_OPENED.
                const int why = libusb_open(item->dev, &probe);
                if (why == 0) libusb_close(probe);
                lastOpenDenied_ = why == LIBUSB_ERROR_ACCESS;
                status = FT_DEVICE_NOT_OPENED;
            }
        }
        // The list can go even after a successful open, as the open libusb handle keeps its own
        // reference to the device.
        ftdi_list_free(&list);
        // Without a Port to own it, the context has to be freed here.
        if (status != FT_OK) {
            ftdi_free(context);
            return status;
        }
        auto port = std::make_unique<Port>();
        port->context = context;
        if (handle) *handle = port.get();
        open_.push_back(std::move(port));
        return FT_OK;
    }

    FT_STATUS SetTimeouts(FT_HANDLE handle, uint32_t readMs, uint32_t writeMs) override {
        Port* port = Find(handle);
        if (!port) return FT_INVALID_HANDLE;
        port->readTimeoutMs = readMs;
        // To libusb a time-out of 0 means none at all, so 5000 ms bounds each single USB transfer
        // instead. Read still treats the stored 0 as no limit and goes on from transfer to
        // transfer.
        port->context->usb_read_timeout = readMs > 0 ? static_cast<int>(readMs) : 5000;
        port->context->usb_write_timeout = writeMs > 0 ? static_cast<int>(writeMs) : 5000;
        return FT_OK;
    }

    FT_STATUS Purge(FT_HANDLE handle, uint32_t mask) override {
        Port* port = Find(handle);
        if (!port) return FT_INVALID_HANDLE;
        // Stays 0 when the mask names neither side, so that such a call succeeds without touching
        // the chip.
        int result = 0;
        if ((mask & FT_PURGE_RX) && (mask & FT_PURGE_TX)) {
            result = ftdi_tcioflush(port->context);
        } else if (mask & FT_PURGE_RX) {
            result = ftdi_tciflush(port->context);
        } else if (mask & FT_PURGE_TX) {
            result = ftdi_tcoflush(port->context);
        }
        return result == 0 ? FT_OK : FT_IO_ERROR;
    }

    FT_STATUS Write(FT_HANDLE handle, const void* buffer, uint32_t length, uint32_t* written) override {
        if (written) *written = 0;
        Port* port = Find(handle);
        if (!port) return FT_INVALID_HANDLE;
        const int n = ftdi_write_data(port->context, static_cast<const unsigned char*>(buffer),
                                      static_cast<int>(length));
        if (n < 0) return FT_IO_ERROR;
        // A count below `length` still comes back as FT_OK; `written` is what tells the caller.
        // After an error it stays 0.
        if (written) *written = static_cast<uint32_t>(n);
        return FT_OK;
    }

    // ftdi_read_data hands back whatever the chip sent in one USB transfer (often nothing); loop
    // against our own deadline so that the read returns at its length or its time-out.
    FT_STATUS Read(FT_HANDLE handle, void* buffer, uint32_t length, uint32_t* read) override {
        if (read) *read = 0;
        Port* port = Find(handle);
        if (!port) return FT_INVALID_HANDLE;
        auto* bytes = static_cast<unsigned char*>(buffer);
        const bool unlimited = port->readTimeoutMs == 0;
        // Fixed once before the loop, so bytes that trickle in do not extend it. With a limit of
        // 200 ms and 8 bytes asked, 5 bytes at 10 ms and then nothing return about 200 ms after
        // the start with got = 5.
        const auto deadline = Clock::now() + std::chrono::milliseconds(port->readTimeoutMs);
        uint32_t got = 0;
        bool failed = false;
        while (got < length) {
            // Each pass appends behind what came before and asks only for the rest, so the
            // caller's buffer cannot overflow.
            const int n = ftdi_read_data(port->context, bytes + got, static_cast<int>(length - got));
            if (n < 0) {
                failed = true;
                break;
            }
            got += static_cast<uint32_t>(n);
            // Tested after the transfer, so even a very short time-out gets one try at the chip.
            if (got >= length || (!unlimited && Clock::now() >= deadline)) break;
            // Keeps an idle wait from spinning; while data flows the next transfer starts at once.
            if (n == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (read) *read = got;
        // Bytes received before a failure are handed over as FT_OK; only a failure with nothing
        // read is an error.
        return failed && got == 0 ? FT_IO_ERROR : FT_OK;
    }

    FT_STATUS Close(FT_HANDLE handle) override {
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            if (it->get() != handle) continue;
            // The context is released before the erase, because Port has no destructor of its own
            // that would do it.
            Release(**it);
            open_.erase(it);
            return FT_OK;
        }
        return FT_INVALID_HANDLE;
    }

    bool LastOpenDeniedAccess() const override { return lastOpenDenied_; }

  private:
    // Matches by address alone and never looks into a handle it does not know; null finds nothing.
    Port* Find(FT_HANDLE handle) {
        for (auto& port : open_) {
            if (port.get() == handle) return port.get();
        }
        return nullptr;
    }
    // Closes the device before freeing the context that the close needs. Clearing the pointer
    // turns a second call into a no-op.
    static void Release(Port& port) {
        if (!port.context) return;
        ftdi_usb_close(port.context);
        ftdi_free(port.context);
        port.context = nullptr;
    }

    std::vector<std::unique_ptr<Port>> open_;
    bool lastOpenDenied_ = false;
};

} // namespace

// Touches no device yet; the bus is first searched by ListDevices or Open.
std::unique_ptr<FtdiApi> MakeLibftdiBackend() {
    return std::make_unique<LibftdiBackend>();
}

bool LibftdiBackendBuilt() {
    return true;
}

} // namespace alt::link
