#include "plot/picture_file.h"

#include "plot/plot_errors.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <filesystem>

namespace {

bool EndsWithSvg(const std::string& path) {
    return QString::fromStdString(path).endsWith(".svg", Qt::CaseInsensitive);
}

void Render(QGraphicsScene& scene, QPainter& painter, QSize size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
}

bool WritePng(QGraphicsScene& scene, QSize size, QSaveFile& file) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Render(scene, painter, size);
    }
    return image.save(&file, "PNG");
}

// QSvgGenerator writes as it paints and reports no failure; the file does.
bool WriteSvg(QGraphicsScene& scene, QSize size, QSaveFile& file) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(scene.objectName());
    QPainter painter(&svg);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    Render(scene, painter, size);
    return painter.end() && file.error() == QFileDevice::NoError;
}

}  // namespace

bool IsPictureName(const std::string& path) {
    return EndsWithSvg(path) || QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive);
}

std::string PictureBeside(const std::string& input) {
    std::filesystem::path picture(input);
    if (picture.extension() == ".gz") picture.replace_extension();
    picture.replace_extension(".png");
    return picture.string();
}

PictureFile::PictureFile(std::string path)
    : path_(std::move(path)), file_(std::make_unique<QSaveFile>(QString::fromStdString(path_))) {
    if (!file_->open(QIODevice::WriteOnly)) {
        throw EPlotFileError(path_ + ": cannot write: " + file_->errorString().toStdString());
    }
}

PictureFile::~PictureFile() = default;

void PictureFile::Write(QGraphicsScene& scene, QSize size) {
    const bool written = EndsWithSvg(path_) ? WriteSvg(scene, size, *file_) : WritePng(scene, size, *file_);
    if (!written || !file_->commit()) {
        const std::string why = file_->errorString().toStdString();
        file_->cancelWriting();
        throw EPlotFileError(path_ + ": cannot write: " +
                             (why.empty() || why == "Unknown error" ? "the picture could not be encoded" : why));
    }
}
