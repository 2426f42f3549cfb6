#include "files/measurement_file.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>

namespace alt::files {

std::string FileNameOnly(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadFileBytes(const std::string& path, int limit, std::vector<uint8_t>& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.read(limit);
    if (data.isEmpty() && file.error() != QFileDevice::NoError) return false;
    bytes.assign(data.begin(), data.end());
    return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(data.size());
    if (file.write(reinterpret_cast<const char*>(data.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

int32_t PlaceFileImage(std::span<const uint8_t> bytes, std::vector<uint8_t>& image) {
    const std::size_t count = std::min({bytes.size(), image.size(), static_cast<std::size_t>(kMaxMeasurementFileBytes)});
    std::copy_n(bytes.begin(), count, image.begin());
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(count), image.end(), 0);
    return static_cast<int32_t>(count);
}

} // namespace alt::files
