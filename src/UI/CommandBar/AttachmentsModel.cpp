/*
 * Brings images into the shared state from the clipboard, a file dialog or a drop. All three
 * routes end in `attach`, which loads the image through `Async::run` and then hands the result to
 * `AppState`. The list itself lives in the state, and its change signal is passed on so that QML
 * reads `chips` again.
 */
#include "UI/CommandBar/AttachmentsModel.h"

#include "Pipeline/AppState.h"
#include "Support/Async.h"

#include <QClipboard>
#include <QFileDialog>
#include <QImageReader>
#include <QMimeData>

namespace {

QStringList localFiles(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// With the formats png and jpg this gives "Images (*.png *.jpg)".
QString imageFilter() {
    return "Images (*." + QImageReader::supportedImageFormats().join(" *.") + ')';
}

} // namespace

AttachmentsModel::AttachmentsModel(AppState& state) : m_state(state) {
    connect(&state, &AppState::attachmentsChanged, this, &AttachmentsModel::chipsChanged);
}

AttachmentsModel::~AttachmentsModel() = default;

QVariantList AttachmentsModel::chips() const {
    QVariantList chips;
    for (const ImageAttachment& attachment : m_state.attachments())
        chips.append(QVariantMap{{"id", attachment.id.toString()}});
    return chips;
}

// An index out of range gives the thumbnail of a default-made attachment.
QVariant AttachmentsModel::thumbnail(int index) const {
    return m_state.attachments().value(index).thumbnail;
}

void AttachmentsModel::remove(const QString& id) {
    m_state.removeAttachment(QUuid(id));
}

void AttachmentsModel::pasteOrPickImage(QQuickItem* asker) {
    if (const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData(); clipboard && attachImageOf(*clipboard))
        return;
    // The assignment destroys a picker that is still open, so at most one is open at a time.
    m_picker = std::make_unique<QFileDialog>(nullptr, "Attach image", QDir::homePath(), imageFilter());
    m_picker->setFileMode(QFileDialog::ExistingFile);
    m_picker->setWindowFlag(Qt::WindowStaysOnTopHint);
    connect(m_picker.get(), &QFileDialog::fileSelected, this, &AttachmentsModel::attachFile);
    // Not every window manager gives the keyboard back to a window that is on all workspaces.
    connect(m_picker.get(), &QDialog::finished, asker->window(), &QWindow::requestActivate);
    // A dialog that is only hidden can still pop up its list of completions.
    connect(m_picker.get(), &QDialog::finished, this, [this] { m_picker.release()->deleteLater(); });
    m_picker->winId(); // Gives it a window, which can then belong to the bar.
    m_picker->windowHandle()->setTransientParent(asker->window());
    m_picker->open();
}

bool AttachmentsModel::canTake(const QMimeData& data) {
    return data.hasImage() || !localFiles(data).isEmpty();
}

// Files come first. Image data counts only when the drop names no local file, so a drop that
// carries both is not attached twice.
void AttachmentsModel::handleDrop(const QMimeData& data) {
    const QStringList paths = localFiles(data);
    for (const QString& path : paths)
        attachFile(path);
    if (paths.isEmpty())
        attachImageOf(data);
}

void AttachmentsModel::attachFile(const QString& path) {
    attach([path] { return ImageAttachment::fromFile(path); });
}

// True means that the data held an image, not that it is attached already, since loading ends
// later. On false, `pasteOrPickImage` goes on to the file dialog.
bool AttachmentsModel::attachImageOf(const QMimeData& data) {
    const QImage image = data.hasImage() ? data.imageData().value<QImage>() : QImage();
    if (!image.isNull())
        attach([image] { return ImageAttachment::make(image); });
    return !image.isNull();
}

QCoro::Task<> AttachmentsModel::attach(std::function<std::optional<ImageAttachment>()> load) {
    // Taken before the wait, because the model may be destroyed during it. Afterwards the local
    // token is asked before `m_state` is touched.
    const auto stop = m_lifetime.token();
    const auto attachment = co_await Async::run(std::move(load));
    if (attachment && !stop.stop_requested())
        m_state.attach(*attachment);
}
