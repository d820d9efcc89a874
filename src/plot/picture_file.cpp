/*
 * Encodes a scene as PNG or SVG in memory and puts the bytes on disk under a temporary name, which
 * is renamed to the wanted one at the end. The constructor of PictureFile creates the temporary,
 * Write fills, closes and renames it, and the destructor removes it unless the rename succeeded.
 * Write can be called once per object, because it gives up the descriptor.
 */
#include "plot/picture_file.h"

#include "plot/plot_errors.h"

#include <QBuffer>
#include <QByteArray>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

bool EndsWithSvg(const std::string& path) {
    return QString::fromStdString(path).endsWith(".svg", Qt::CaseInsensitive);
}

void Render(QGraphicsScene& scene, QPainter& painter, QSize size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
}

bool EncodePng(QGraphicsScene& scene, QSize size, QBuffer& bytes) {
    // The constructor of QImage leaves the pixels uninitialised, hence the fill.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        Render(scene, painter, size);
    }
    return image.save(&bytes, "PNG");
}

bool EncodeSvg(QGraphicsScene& scene, QSize size, QBuffer& bytes) {
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // NewPicture stored the title as the scene's object name; this is where it reaches the SVG.
    svg.setTitle(scene.objectName());
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    Render(scene, painter, size);
    // Ending the painter makes the generator finish the document, so it must happen before the
    // buffer's bytes are used; its result also tells whether that worked.
    return painter.end();
}

// The whole picture in memory first: Qt's encoders write through devices
// that lose the system's reason for a failed write (a full disk, a file-size
// limit), and the user is owed that reason.
QByteArray Encoded(QGraphicsScene& scene, QSize size, bool svg, const std::string& path) {
    QByteArray encoded;
    QBuffer bytes(&encoded);
    bytes.open(QIODevice::WriteOnly);
    if (!(svg ? EncodeSvg(scene, size, bytes) : EncodePng(scene, size, bytes))) {
        throw EPlotFileError(path + ": cannot write: the picture could not be encoded");
    }
    return encoded;
}

[[noreturn]] void ThrowWriteFailure(const std::string& path) {
    throw EPlotFileError(path + ": cannot write: " + std::strerror(errno));
}

void WriteAll(int descriptor, const QByteArray& bytes, const std::string& path) {
    const char* next = bytes.constData();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        // One call may take only part of the bytes, so the loop goes on from where it stopped. A
        // call interrupted by a signal before writing anything is simply repeated.
        const ssize_t written = ::write(descriptor, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowWriteFailure(path);
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace

bool IsPictureName(const std::string& path) {
    return EndsWithSvg(path) || QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive);
}

std::string PictureBeside(const std::string& input) {
    std::filesystem::path picture(input);
    // Two endings go in turn: results.txt.gz becomes results.txt, then results.png.
    if (picture.extension() == ".gz") picture.replace_extension();
    picture.replace_extension(".png");
    return picture.string();
}

// The temporary's name is built from path_, not from the parameter, which has been moved from;
// this relies on path_ being declared before temporary_. Being in the same folder, the temporary
// can be renamed without crossing file systems. O_EXCL refuses a name that already exists instead
// of overwriting that file.
PictureFile::PictureFile(std::string path)
    : path_(std::move(path)), temporary_(path_ + ".part-" + std::to_string(::getpid())) {
    // Created as any new file is, so that the picture takes the user's umask.
    descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0) ThrowWriteFailure(path_);
}

PictureFile::~PictureFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!written_) ::unlink(temporary_.c_str());
}

void PictureFile::Write(QGraphicsScene& scene, QSize size) {
    WriteAll(descriptor_, Encoded(scene, size, EndsWithSvg(path_), path_), path_);
    const int descriptor = descriptor_;
    // Cleared before the close is checked, so that the destructor does not close the same number
    // again when close reports an error.
    descriptor_ = -1;
    if (::close(descriptor) != 0) ThrowWriteFailure(path_);
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowWriteFailure(path_);
    // Set only after the rename; a throw from any step above leaves it false, and the destructor
    // then removes the temporary.
    written_ = true;
}
