// velmora-voice: speaks with a Piper voice, through espeak-ng for the phonemes and ONNX Runtime for the sound.
//
// Started with `--model FILE [--espeak-data FOLDER] [--language NAME] [--threads N] [--spinning yes|no]`, it loads the
// voice once and says on standard output either "ready" or "error <reason>" (and ends). Then it answers, one request at
// a time:
// - "phonemes <bytes>" and that much UTF-8 text: "phonemes <bytes>" and the text's phonemes in IPA, each clause
//   followed by its punctuation;
// - "synthesize <count> <noise> <length> <noise width>" and that many phoneme ids as little-endian 64-bit integers:
//   "audio <count>" and that many samples as little-endian 32-bit floats;
// or "error <reason>". It ends when its input closes.
//
// Without `--threads` it keeps the voice loaded on one thread and on one a core (at most four; on four cores, on two as
// well), and speaks each sentence on the most threads that the cores which other programs left idle in the last second
// that it waited can run: the runtime's threads wait for each other at every step, so beside a busy neighbour one
// thread is quicker, and alone more are.
//
// It is a program of its own because the engine's libraries come with a C library of their own.

#include "Platform/SystemVoice/Worker/ThreadChoice.h"

#include <espeak-ng/speak_lib.h>
#include <onnxruntime/onnxruntime_c_api.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr long longestText = 1 << 20;
constexpr long mostIds = 1 << 20;

const OrtApi* ort = nullptr;

void say(const std::string& kind, const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    // The log holds each failure as one line, among the runtime's own warnings. It is written before the answer, as
    // Velmora may end the program as soon as it reads that.
    if (kind == "error")
        std::cerr << "velmora-voice: " << line << std::endl;
    std::cout << kind << ' ' << line << '\n' << std::flush;
}

/// While the model loads, ONNX's schema registry writes to standard error, for each of some 600 operator versions,
/// that it was already registered: harmless, and not through the runtime's logger, whose warnings stay. Those lines
/// are held back meanwhile, and the rest is passed on.
class SchemaChatterFilter {
public:
    SchemaChatterFilter() : m_held(std::tmpfile()), m_stderr(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        std::cerr.flush();
        if (m_held != nullptr && m_stderr >= 0)
            dup2(fileno(m_held), STDERR_FILENO);
    }

    ~SchemaChatterFilter() {
        std::fflush(stderr);
        std::cerr.flush();
        if (m_stderr >= 0) {
            dup2(m_stderr, STDERR_FILENO);
            close(m_stderr);
        }
        if (m_held == nullptr)
            return;
        std::rewind(m_held);
        char line[4096];
        while (std::fgets(line, sizeof line, m_held) != nullptr) {
            if (std::strncmp(line, "Schema error: ", 14) != 0 && std::strspn(line, " \r\n") != std::strlen(line))
                std::fputs(line, stderr);
        }
        std::fclose(m_held);
    }

    SchemaChatterFilter(const SchemaChatterFilter&) = delete;
    SchemaChatterFilter& operator=(const SchemaChatterFilter&) = delete;

private:
    std::FILE* m_held;
    int m_stderr;
};

/// Throws the runtime's message for a failed call.
void check(OrtStatus* status) {
    if (status == nullptr)
        return;
    std::string message = ort->GetErrorMessage(status);
    ort->ReleaseStatus(status);
    throw std::runtime_error(message);
}

/// espeak-ng's clause terminator keeps the intonation in bits 12 to 14.
char punctuationOf(int terminator) {
    switch (terminator & 0x7000) {
    case 0x1000: return ',';
    case 0x2000: return '?';
    case 0x3000: return '!';
    default: return '.';
    }
}

std::string phonemes(const std::string& text) {
    std::string result;
    const void* next = text.c_str();
    while (next != nullptr) {
        int terminator = 0;
        const char* clause =
            espeak_TextToPhonemesWithTerminator(&next, espeakCHARS_UTF8, espeakPHONEMES_IPA, &terminator);
        if (clause == nullptr)
            break;
        if (!result.empty())
            result += ' ';
        result += clause;
        result += punctuationOf(terminator);
    }
    return result;
}

/// The voice loaded once for each count of threads that it may run on: the runtime fixes the count for a session.
struct Voice {
    struct Session {
        int threads = 1;
        OrtSession* session = nullptr;
    };

    OrtEnv* env = nullptr;
    OrtMemoryInfo* memory = nullptr;

    /// The counts loaded so far, fewest threads first.
    std::vector<int> counts() const {
        const std::lock_guard lock(m_mutex);
        std::vector<int> result;
        for (const Session& session : m_sessions)
            result.push_back(session.threads);
        std::ranges::sort(result);
        return result;
    }

    void add(Session session) {
        const std::lock_guard lock(m_mutex);
        m_sessions.push_back(session);
    }

    /// On the session with this count of threads, or the first one loaded while that one is still on its way.
    std::vector<float> synthesize(int threads, std::vector<int64_t>& ids, float scales[3]) const {
        OrtSession* session = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            session = m_sessions.front().session;
            for (const Session& each : m_sessions) {
                if (each.threads == threads)
                    session = each.session;
            }
        }
        return synthesize(session, ids, scales);
    }

    std::vector<float> synthesize(OrtSession* session, std::vector<int64_t>& ids, float scales[3]) const {
        int64_t length = static_cast<int64_t>(ids.size());
        const int64_t inputShape[] = {1, length};
        const int64_t lengthShape[] = {1};
        const int64_t scalesShape[] = {3};
        OrtValue* inputs[3] = {};
        check(ort->CreateTensorWithDataAsOrtValue(memory, ids.data(), ids.size() * sizeof(int64_t), inputShape, 2,
                                                  ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64, &inputs[0]));
        check(ort->CreateTensorWithDataAsOrtValue(memory, &length, sizeof length, lengthShape, 1,
                                                  ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64, &inputs[1]));
        check(ort->CreateTensorWithDataAsOrtValue(memory, scales, 3 * sizeof(float), scalesShape, 1,
                                                  ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &inputs[2]));
        const char* inputNames[] = {"input", "input_lengths", "scales"};
        const char* outputNames[] = {"output"};
        OrtValue* output = nullptr;
        OrtStatus* status = ort->Run(session, nullptr, inputNames, inputs, 3, outputNames, 1, &output);
        for (OrtValue* input : inputs)
            ort->ReleaseValue(input);
        check(status);
        OrtTensorTypeAndShapeInfo* shape = nullptr;
        size_t count = 0;
        float* samples = nullptr;
        check(ort->GetTensorTypeAndShape(output, &shape));
        check(ort->GetTensorShapeElementCount(shape, &count));
        ort->ReleaseTensorTypeAndShapeInfo(shape);
        check(ort->GetTensorMutableData(output, reinterpret_cast<void**>(&samples)));
        std::vector<float> result(samples, samples + count);
        ort->ReleaseValue(output);
        return result;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Session> m_sessions;
};

/// The voice's inputs must be the three that it is given.
void checkInputs(OrtSession* session) {
    size_t count = 0;
    check(ort->SessionGetInputCount(session, &count));
    OrtAllocator* allocator = nullptr;
    check(ort->GetAllocatorWithDefaultOptions(&allocator));
    std::vector<std::string> names;
    for (size_t index = 0; index < count; ++index) {
        char* name = nullptr;
        check(ort->SessionGetInputName(session, index, allocator, &name));
        names.emplace_back(name);
        check(ort->AllocatorFree(allocator, name));
    }
    for (const char* expected : {"input", "input_lengths", "scales"}) {
        if (std::find(names.begin(), names.end(), expected) == names.end())
            throw std::runtime_error(std::string("The voice has no input named ") + expected + '.');
    }
}

/// The counts of threads that the voice is loaded for, unless one is given: one thread, one a core that this process
/// may run on, at most four, and two where that is four. Which of them speaks a sentence depends on how many cores are
/// idle just then: beside a two-job compile on four cores, two threads are quicker than one or four.
std::vector<int> defaultCounts() {
    const int most = std::min(static_cast<int>(ThreadChoice::allowedCores().size()), 4);
    std::vector<int> counts{1};
    if (most == 4)
        counts.push_back(2);
    if (most > 1)
        counts.push_back(most);
    return counts;
}

/// The voice loaded for this count of threads, and run once: the runtime sets itself up in its first run, which would
/// otherwise delay the first sentence that it speaks.
OrtSession* open(const Voice& voice, const std::string& model, int threads, bool spins) {
    const SchemaChatterFilter quiet;
    OrtSessionOptions* options = nullptr;
    check(ort->CreateSessionOptions(&options));
    check(ort->SetIntraOpNumThreads(options, threads));
    // The runtime's threads spin between the steps of a run by default, which keeps cores from a neighbour, and from
    // each other when the cores are shared.
    check(ort->AddSessionConfigEntry(options, "session.intra_op.allow_spinning", spins ? "1" : "0"));
    check(ort->SetSessionGraphOptimizationLevel(options, ORT_ENABLE_ALL));
    check(ort->AddSessionConfigEntry(options, "session.use_env_allocators", "1"));
    OrtSession* session = nullptr;
    OrtStatus* status = ort->CreateSession(voice.env, model.c_str(), options, &session);
    ort->ReleaseSessionOptions(options);
    check(status);
    checkInputs(session);
    try {
        std::vector<int64_t> warmUp{1};
        for (int64_t id = 14; id < 40; ++id)
            warmUp.insert(warmUp.end(), {0, id});
        warmUp.insert(warmUp.end(), {0, 2});
        float scales[3] = {0.667F, 1.0F, 0.8F};
        voice.synthesize(session, warmUp, scales);
    } catch (const std::exception&) {
        // A voice with fewer phonemes: its first sentence sets the runtime up instead.
    }
    return session;
}

/// The environment, with the voice loaded for the count of threads that a first sentence takes.
void load(Voice& voice, const std::string& model, int threads, bool spins) {
    check(ort->CreateEnv(ORT_LOGGING_LEVEL_WARNING, "velmora-voice", &voice.env));
    // One arena for the sessions' memory: only one of them runs at a time.
    check(ort->CreateCpuMemoryInfo(OrtArenaAllocator, OrtMemTypeDefault, &voice.memory));
    check(ort->CreateAndRegisterAllocator(voice.env, voice.memory, nullptr));
    voice.add({threads, open(voice, model, threads, spins)});
}

template <typename T>
bool readValues(std::vector<T>& values, long count) {
    values.resize(static_cast<size_t>(count));
    return static_cast<bool>(std::cin.read(reinterpret_cast<char*>(values.data()), count * long(sizeof(T))));
}

} // namespace

int main(int argc, char** argv) {
    std::string model;
    std::string espeakData;
    std::string language = "en-us";
    std::vector<int> counts = defaultCounts();
    bool spins = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--model")
            model = argv[i + 1];
        else if (option == "--espeak-data")
            espeakData = argv[i + 1];
        else if (option == "--language")
            language = argv[i + 1];
        else if (option == "--threads")
            counts = {std::max(1, std::atoi(argv[i + 1]))};
        else if (option == "--spinning")
            spins = std::string(argv[i + 1]) == "yes";
    }

    ort = OrtGetApiBase()->GetApi(ORT_API_VERSION);
    if (ort == nullptr) {
        say("error", "ONNX Runtime is too old for this voice program.");
        return 2;
    }
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, espeakData.empty() ? nullptr : espeakData.c_str(), 0) < 0 ||
        espeak_SetVoiceByName(language.c_str()) != EE_OK) {
        say("error", "espeak-ng could not be started for " + language + '.');
        return 2;
    }
    // Until the cores can be judged: one thread on two cores, where a second waits for a neighbour at every step, else
    // one a core. That count is loaded first, and the voice is ready with it; the others follow while it speaks.
    int threads = counts.back() > 2 ? counts.back() : counts.front();
    Voice voice;
    try {
        load(voice, model, threads, spins);
    } catch (const std::exception& error) {
        say("error", std::string("The voice could not be loaded: ") + error.what());
        return 2;
    }
    say("ready", "");
    const std::jthread others([&voice, &model, &counts, first = threads, spins] {
        for (const int count : counts) {
            try {
                if (count != first)
                    voice.add({count, open(voice, model, count, spins)});
            } catch (const std::exception&) {
                // The voice speaks on the counts that it has.
            }
        }
    });
    // A sentence's count of threads follows how busy other programs kept the cores in the last second that this
    // program waited for a request, or over its waits since the count was last chosen where each was too short to
    // tell. Its own work is left out, so that in a reply whose pieces follow each other it still sees the cores as the
    // neighbours keep them, and the voice that it loads for another count meanwhile is not taken for a neighbour; so
    // are Velmora's and its recognizer's, which have just listened to the question when the reply's first sentence
    // comes.
    std::mutex waitMutex;
    ThreadChoice::Wait wait;
    const auto beginWait = [&] {
        const std::lock_guard lock(waitMutex);
        if (auto now = ThreadChoice::snapshot())
            wait.begin(std::move(*now), std::chrono::steady_clock::now());
        else
            wait = {};
    };
    beginWait();
    const std::jthread sampler([&waitMutex, &wait](const std::stop_token& stop) {
        pthread_setname_np(pthread_self(), "voice cores"); // told apart from the runtime's threads
        std::mutex sleeping;
        std::condition_variable_any woken;
        std::unique_lock lock(sleeping);
        while (!woken.wait_for(lock, stop, std::chrono::milliseconds(500), [&stop] { return stop.stop_requested(); })) {
            if (auto now = ThreadChoice::snapshot()) {
                const std::lock_guard waitLock(waitMutex);
                wait.note(std::move(*now), std::chrono::steady_clock::now(), std::chrono::seconds(1));
            }
        }
    });
    ThreadChoice::Reading waited;

    std::string request;
    std::string text;
    std::vector<int64_t> ids;
    while (std::getline(std::cin, request)) {
        const auto since = [&] {
            const std::lock_guard lock(waitMutex);
            return wait.since();
        }();
        if (const auto now = ThreadChoice::snapshot(); now && since) {
            // The last wait alone where it was long enough to tell, as the freshest.
            ThreadChoice::Reading last;
            ThreadChoice::addOthers(last, *since, *now);
            if (ThreadChoice::idleCores(last, ThreadChoice::allowedCores()))
                waited = std::move(last);
            else
                ThreadChoice::addOthers(waited, *since, *now);
        }
        try {
            if (request.rfind("phonemes ", 0) == 0) {
                const long bytes = std::strtol(request.c_str() + 9, nullptr, 10);
                if (bytes < 0 || bytes > longestText)
                    break; // the text follows, so the stream can no longer be read in step
                if (const auto idle = ThreadChoice::idleCores(waited, ThreadChoice::allowedCores())) {
                    threads = ThreadChoice::choose(*idle, voice.counts());
                    waited.clear();
                }
                text.resize(static_cast<size_t>(bytes));
                if (!std::cin.read(text.data(), bytes))
                    break;
                const std::string ipa = phonemes(text);
                std::cout << "phonemes " << ipa.size() << '\n' << ipa << std::flush;
            } else if (request.rfind("synthesize ", 0) == 0) {
                long count = 0;
                float scales[3] = {0.667F, 1.0F, 0.8F};
                if (std::sscanf(request.c_str() + 11, "%ld %f %f %f", &count, &scales[0], &scales[1], &scales[2]) !=
                        4 ||
                    count <= 0 || count > mostIds || !readValues(ids, count))
                    break;
                const std::vector<float> samples = voice.synthesize(threads, ids, scales);
                std::cout << "audio " << samples.size() << '\n';
                std::cout.write(reinterpret_cast<const char*>(samples.data()), long(samples.size() * sizeof(float)));
                std::cout.flush();
            } else {
                say("error", "Unknown request.");
            }
        } catch (const std::exception& error) {
            say("error", error.what());
        }
        beginWait();
    }
    return 0;
}
