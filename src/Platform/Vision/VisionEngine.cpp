/*
 * Reads text with Tesseract and counts faces with OpenCV, and hands both functions out as a table
 * through one exported C function. Each thread builds its own reader and detector on first use and
 * keeps them for later pictures, so neither needs a lock. A reader that cannot load or an OpenCV
 * exception shows up as no lines or no faces, not as an error.
 */
#include "Platform/Vision/VisionEngine.h"

#include <dlfcn.h>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <memory>
#include <mutex>

namespace {

/// Below this, a line is usually foliage or fabric that only looks like writing.
constexpr float leastConfidence = 60;
constexpr int patienceMilliseconds = 20'000;

/// Pictures are read side by side, one on each core. Tesseract's own threads would only spin against those.
void keepOpenMpOnThisThread() {
    // Looked up at run time, so that nothing here links to OpenMP; when the symbol is not found,
    // nothing is changed. With zero active levels, parallel regions run on the thread that enters
    // them.
    if (auto* setLevels = dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"))
        reinterpret_cast<void (*)(int)>(setLevels)(0);
}

std::unique_ptr<tesseract::TessBaseAPI> makeReader() {
    keepOpenMpOnThisThread();
    auto reader = std::make_unique<tesseract::TessBaseAPI>();
    static std::once_flag once;
    std::call_once(once, [&] { reader->SetVariable("debug_file", "/dev/null"); }); // Shared by all readers.
    if (reader->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0)
        return nullptr;
    reader->SetPageSegMode(tesseract::PSM_AUTO);
    return reader;
}

std::vector<std::string> confidentLines(tesseract::TessBaseAPI& reader) {
    std::vector<std::string> lines;
    const std::unique_ptr<tesseract::ResultIterator> line(reader.GetIterator());
    // The iterator is null when there are no results. It reads the reader's own data, so it has to
    // be gone before textLines() calls Clear().
    for (bool more = line != nullptr; more; more = line->Next(tesseract::RIL_TEXTLINE)) {
        const std::unique_ptr<char[]> text(line->GetUTF8Text(tesseract::RIL_TEXTLINE));
        if (text && line->Confidence(tesseract::RIL_TEXTLINE) >= leastConfidence)
            lines.emplace_back(text.get());
    }
    return lines;
}

std::vector<std::string> textLines(const VisionEngine::GrayImage& image, const std::stop_token& stop) {
    // Built once per thread, null included: a thread whose model failed to load does not try again
    // and gives no lines from then on.
    thread_local const auto reader = makeReader();
    if (!reader)
        return {};
    // The monitor takes a plain void pointer, so it gets a copy that is not const and that
    // outlives Recognize().
    std::stop_token token = stop;
    tesseract::ETEXT_DESC monitor;
    monitor.set_deadline_msecs(patienceMilliseconds);
    monitor.cancel_this = &token;
    monitor.cancel = [](void* context, int) { return static_cast<std::stop_token*>(context)->stop_requested(); };
    reader->SetImage(image.pixels, image.width, image.height, 1, image.stride);
    // All or nothing: a recognition cut short by the deadline or the stop token returns non-zero,
    // and what it had read so far is dropped.
    auto lines = reader->Recognize(&monitor) == 0 ? confidentLines(*reader) : std::vector<std::string>();
    // Lets go of the picture and its results but keeps the loaded model for the thread's next
    // picture.
    reader->Clear();
    return lines;
}

int faceCount(const VisionEngine::GrayImage& image) {
    try {
        thread_local cv::CascadeClassifier detector(FACE_CASCADE);
        cv::Mat levelled;
        // The Mat wraps the caller's pixels without copying them. Casting away const is sound
        // because equalizeHist only reads its source and writes to levelled.
        cv::equalizeHist(cv::Mat(image.height, image.width, CV_8UC1, const_cast<uchar*>(image.pixels), image.stride),
                         levelled);
        std::vector<cv::Rect> faces;
        // The search window grows by 15% a step, from 30 by 30 pixels up, and a face counts only
        // with at least 4 overlapping hits. An unloaded cascade throws here, which ends as 0
        // faces.
        detector.detectMultiScale(levelled, faces, 1.15, 4, 0, {30, 30});
        return static_cast<int>(faces.size());
    } catch (const cv::Exception&) {
        return 0;
    }
}

} // namespace

extern "C" const void* velmoraEngine() {
    // Zero makes OpenCV run its parallel loops on the calling thread.
    cv::setNumThreads(0);
    // Static, so that the returned pointer stays valid after the call.
    static constexpr VisionEngine engine{textLines, faceCount};
    return &engine;
}
