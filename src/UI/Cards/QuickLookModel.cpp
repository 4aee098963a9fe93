/*
 * Shows one picture of a list at a time and loads it off the caller's path. open() and step() both
 * lead to show(), which updates the captions at once, awaits the load and then sets the image or
 * the failure text. Hiding the window stops the load and releases the picture; the window itself
 * is kept for the next open.
 */
#include "UI/Cards/QuickLookModel.h"

#include "Platform/Pictures/Pictures.h"
#include "Support/Async.h"
#include "UI/Host/Views.h"

namespace {

constexpr int longestEdge = 3200;

} // namespace

void QuickLookModel::open(const QList<QUrl>& urls, int index) {
    m_urls = urls;
    // Runs up to its first await before returning, so the captions are set before the window is
    // made.
    show(index);
    if (!m_window) {
        m_window = Views::create<QQuickWindow>("Cards/QuickLookWindow", {{"model", QVariant::fromValue(this)}});
        if (!m_window)
            return;
        connect(m_window.get(), &QWindow::visibleChanged, this, [this](bool isVisible) {
            if (isVisible)
                return;
            m_loading.stop();
            setImage({});
        });
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void QuickLookModel::step(int offset) {
    if (const int index = m_index + offset; index >= 0 && index < m_urls.size())
        show(index);
}

QCoro::Task<> QuickLookModel::show(int index) {
    const QUrl url = m_urls.value(index);
    m_index = index;
    setFileName(url.fileName());
    // The index counts from 0 and the text from 1: index 1 of eight pictures reads "2 of 8".
    setPosition(QString("%1 of %2").arg(index + 1).arg(m_urls.size()));
    setHasPrevious(index > 0);
    setHasNext(index + 1 < m_urls.size());

    const auto stop = m_loading.restart();
    // The URL is captured by value, so the job does not depend on this model or its list.
    const auto picture = co_await Async::run([url] { return Pictures::load(url.toLocalFile(), longestEdge); });
    if (stop.stop_requested())
        co_return;
    // Both are set for either outcome: a failure clears the former picture, and a success clears
    // the former message.
    setImage(picture.value_or(QImage()));
    setFailure(picture ? QString() : picture.error().message);
}

void QuickLookModel::setImage(QImage image) {
    m_image = std::move(image);
    Q_EMIT imageChanged();
}
