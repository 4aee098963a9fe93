#pragma once

#include "Tools/Files/PhotoSearch.h"

#include <QObject>
#include <qcoro/qcorotask.h>

/// Finds the user's pictures, and asks for them to be shown in Quick Look.
class PhotoSearcherService : public QObject {
    Q_OBJECT

public:
    static PhotoSearcherService& shared();

    /// Never fails: a picture that cannot be read, or a stop, only shortens the lists.
    static QCoro::Task<PhotoSearchResult> searchPhotos(QString matching, int maxResults, std::stop_token stop = {});

    /// Opens on the hit, or on the first of the list when it is not among them.
    void openQuickLook(const PhotoHit& hit, const QList<PhotoHit>& among);

Q_SIGNALS:
    void quickLookRequested(const QList<QUrl>& previewURLs, int selectedPreviewIndex);
};
