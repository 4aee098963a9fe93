/*
 * Turns a scanned line drawing into an alpha channel of ink and reshapes that ink. Paper is keyed
 * out first; the other functions take that 8-bit alpha, measure it, clean it, resample it or widen
 * its strokes. None of them keeps state, and each gives back its own image, so calls can be
 * chained freely. Thresholds apply to alpha from 0 to 255, except the two that key out paper,
 * which apply to luma.
 */
#include "UI/Mascot/InkProcessing.h"

#include <numbers>
#include <numeric>

namespace {

constexpr float paperThreshold = 222;
constexpr float inkThreshold = 110;
constexpr int speckThreshold = 40;

// Adding 0.5 makes the cast round instead of truncate. The clamp must come before the cast,
// because callers pass values below 0 and above 255, and casting those to `uchar` is undefined.
uchar toByte(float value) {
    return static_cast<uchar>(std::clamp(value + 0.5F, 0.0F, 255.0F));
}

// A Lanczos kernel with three lobes on each side. Zero is answered apart because the formula would
// divide 0 by 0 there; from 3 outwards the weight is 0.
double lanczos(double x) {
    const double angle = std::numbers::pi * x;
    return x == 0 ? 1 : std::abs(x) >= 3 ? 0 : 3 * std::sin(angle) * std::sin(angle / 3) / (angle * angle);
}

/// Resamples the rows to a new width and returns them as columns, so that two calls resample both directions.
QImage resampleRowsAndTranspose(const QImage& ink, int width) {
    QImage result(ink.height(), width, QImage::Format_Alpha8);
    const double step = static_cast<double>(ink.width()) / width;
    // When shrinking, the kernel is stretched by the step so that every source pixel still has a
    // say; when enlarging it keeps its natural width.
    const double stretch = std::max(step, 1.0);
    const uchar* pixels = ink.constBits();
    const qsizetype stride = ink.bytesPerLine();
    std::vector<float> weights;
    for (int x = 0; x < width; ++x) {
        // Pixel centres are matched, not pixel edges. From 400 to 100 pixels the step is 4, so
        // column 0 is centred on source 1.5 and reaches from -10.5 to 13.5, which is cut to 0 to
        // 13.
        const double center = (x + 0.5) * step - 0.5;
        const int first = std::max(0, qCeil(center - 3 * stretch));
        const int last = std::min(ink.width() - 1, qFloor(center + 3 * stretch));
        weights.clear();
        for (int source = first; source <= last; ++source)
            weights.push_back(static_cast<float>(lanczos((source - center) / stretch)));
        // The weights do not add up to 1, least of all where the image edge cuts the kernel, so
        // each sum is divided by their total. Without this, edges would come out lighter or
        // darker.
        const float total = std::reduce(weights.begin(), weights.end());
        uchar* column = result.scanLine(x);
        for (int y = 0; y < result.width(); ++y)
            column[y] = toByte(
                std::transform_reduce(weights.begin(), weights.end(), pixels + y * stride + first, 0.0F) / total);
    }
    return result;
}

/// Takes the mark that holds `start` out of `unvisited`, and returns its pixels.
std::vector<QPoint> takeMark(QImage& unvisited, QPoint start) {
    std::vector<QPoint> mark;
    const auto visit = [&](QPoint point) {
        // A pixel is zeroed as it is looked at, so it can enter a mark only once and the search
        // ends. Points outside the image are refused before any access.
        if (unvisited.valid(point) && std::exchange(unvisited.scanLine(point.y())[point.x()], 0) > speckThreshold)
            mark.push_back(point);
    };
    visit(start);
    // `mark` is both the result and the queue, and it grows during the loop. Hence the index: an
    // iterator would not survive `push_back`. Only the four direct neighbours join, so marks that
    // touch at a corner stay apart.
    for (std::size_t next = 0; next < mark.size(); ++next) {
        for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            visit(mark[next] + offset);
    }
    return mark;
}

} // namespace

QImage InkProcessing::keyOutPaper(const QImage& drawing) {
    const QImage source =
        drawing.convertToFormat(drawing.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage ink(source.size(), QImage::Format_Alpha8);
    const int width = ink.width();
    for (int y = 0; y < ink.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        std::transform(row, row + width, ink.scanLine(y), [](QRgb pixel) {
            // Luma 222 and above gives 0, 110 and below gives the pixel's full alpha, with a
            // straight ramp between: 166 on an opaque pixel gives half, 128. Values above the
            // paper threshold turn negative here and are cut off by `toByte`.
            const float luma = 0.2126F * qRed(pixel) + 0.7152F * qGreen(pixel) + 0.0722F * qBlue(pixel);
            return toByte(std::min((paperThreshold - luma) / (paperThreshold - inkThreshold), 1.0F) * qAlpha(pixel));
        });
    }
    return ink;
}

QRect InkProcessing::opaqueBounds(const QImage& ink, int threshold) {
    const auto counts = [threshold](uchar alpha) { return alpha > threshold; };
    QRect bounds;
    for (int y = 0; y < ink.height(); ++y) {
        const std::span row(ink.constScanLine(y), ink.width());
        const auto left = std::find_if(row.begin(), row.end(), counts);
        if (left == row.end())
            continue;
        // The reverse search yields one past the last counted pixel: with pixels 3 to 7 counted,
        // `left` is 3, `end` is 8 and the width 5.
        const auto end = std::find_if(row.rbegin(), row.rend(), counts).base();
        bounds |= QRect(static_cast<int>(left - row.begin()), y, static_cast<int>(end - left), 1);
    }
    return bounds.width() > 1 && bounds.height() > 1 ? bounds : ink.rect();
}

QImage InkProcessing::removeSpecks(QImage ink, double fraction) {
    // A separate copy is used up by the search, so that `ink` keeps its values until the marks are
    // judged. The copy is not shared, so `row` stays valid while `takeMark` writes to it.
    QImage unvisited = ink.copy();
    std::vector<std::vector<QPoint>> marks;
    std::size_t largest = 0;
    for (int y = 0; y < ink.height(); ++y) {
        const uchar* row = unvisited.constScanLine(y);
        for (int x = 0; x < ink.width(); ++x) {
            if (row[x] > speckThreshold)
                largest = std::max(largest, marks.emplace_back(takeMark(unvisited, {x, y})).size());
        }
    }
    // Marks are measured in pixels. With a largest mark of 201 and a fraction of 0.5, marks of 100
    // stay and marks of 99 go. Pixels at or below `speckThreshold` belong to no mark and are left
    // alone.
    const auto smallestKept = static_cast<std::size_t>(static_cast<double>(largest) * fraction);
    for (const auto& mark : marks) {
        if (mark.size() >= smallestKept)
            continue;
        for (const QPoint point : mark)
            ink.scanLine(point.y())[point.x()] = 0;
    }
    return ink;
}

// The first pass sets the width and lays the image on its side, the second sets the height and
// stands it up again: 300x200 to 30x20 goes through 200x30.
QImage InkProcessing::resampled(const QImage& ink, QSize size) {
    return resampleRowsAndTranspose(resampleRowsAndTranspose(ink, size.width()), size.height());
}

QImage InkProcessing::dilated(const QImage& ink, double radius) {
    const int reach = qCeil(radius);
    QImage result(ink.size().grownBy({reach, reach, reach, reach}), QImage::Format_Alpha8);
    result.fill(0);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // The rim of the disc counts in part, so that a fraction of a pixel widens the stroke too.
            const auto coverage = static_cast<float>(std::clamp(radius + 1 - std::hypot(dx, dy), 0.0, 1.0));
            for (int y = 0; y < ink.height(); ++y) {
                const uchar* from = ink.constScanLine(y);
                uchar* to = result.scanLine(y + dy + reach) + dx + reach;
                // The strongest contribution wins instead of a sum, so overlapping copies do not
                // thicken soft edges. With radius 1.5, offsets up to 1.5 away count fully, those
                // at 2 by half, and those from 2.5 on not at all.
                std::transform(from, from + ink.width(), to, to, [coverage](uchar added, uchar held) {
                    return std::max(held, toByte(added * coverage));
                });
            }
        }
    }
    return result;
}
