/*
 * Checks the way from a Parakeet model in the hub's layout to heard words: ParakeetModelFile
 * converts the model into one file, and WhisperEngine has the recognizer program load it and
 * transcribe samples. The Parakeet tests share one real converted model and are skipped when it
 * cannot be had. The ParakeetModelFile tests need no hub, as Miniature writes a tiny model with
 * made-up weights, which can be converted but hears nothing meaningful. An engine is started
 * before it is asked to transcribe.
 */
#include "Platform/Recognizer/ParakeetModelFile.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "RecognizerLog.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/Testing.h"
#include "TestSupport/WordErrors.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

namespace {

// Brings a transcript to the form of the spoken phrases: `Open the calculator.` becomes `open the
// calculator`. Other characters turn into spaces, which `simplified` then collapses and trims;
// digits and apostrophes stay.
QString words(QString text) {
    return text.toLower().replace(QRegularExpression("[^a-z0-9' ]"), " ").simplified();
}

struct Parakeet : testing::Test {
    // Runs once for the whole suite, so the tests share one model. A failure leaves the path
    // empty, which SetUp turns into a skip.
    static void SetUpTestSuite() { converted = HubModels::parakeet().value_or(""); }

    static WhisperEngine::Setup setup(const QString& model) {
        auto found = WhisperEngine::locate(model);
        EXPECT_TRUE(found) << "whisper.cpp or the recognizer program is missing";
        // Replaces the time limit that `locate` set, since a full model has much more to load than
        // a miniature.
        found->loadTimeout = 60s;
        return *found;
    }

    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running, so no test meets an empty path.
        if (converted.isEmpty())
            GTEST_SKIP() << "The model hub cannot be reached, so there is no Parakeet model.";
    }

    // Static because googletest builds a new fixture object for each test, while the model has to
    // last through all of them.
    static inline QString converted;
};

TEST_F(Parakeet, TheRecognizerProgramHearsAHubModelItConvertedItself) {
    WhisperEngine engine(setup(converted));
    engine.start();
    // One engine hears the three phrases in turn, each in another voice, so it must stay usable
    // after an utterance.
    for (const auto& [phrase, voice] : {std::pair{"what is the weather in london today", "slt"},
                                        {"open the calculator", "rms"},
                                        {"remind me to buy bread tomorrow", "awb"}}) {
        const auto heard = engine.transcribe(Sounds::read(Sounds::speechFile(phrase, voice)), {});
        ASSERT_TRUE(heard) << heard.error().message.toStdString();
        EXPECT_EQ(words(*heard), phrase) << voice;
    }
    // No samples at all give an empty text and not an error.
    EXPECT_EQ(engine.transcribe({}, {}), "");
}

TEST_F(Parakeet, SaysPlainlyThatAModelFileCannotBeLoadedAndHearsNothingInSilence) {
    QFile whole(converted);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // A genuine beginning that breaks off after a third of the file.
    const QString truncated = Sandbox::write("truncated.bin", whole.read(whole.size() / 3));
    // The read above left the position a third of the way in; without going back, the header would
    // come from the middle of the weights.
    whole.seek(0);
    QByteArray header = whole.read(4096);
    // Unlike the truncated file, this one starts with 4096 genuine bytes and then goes on for a
    // mebibyte with bytes that belong to no model.
    header.append(QByteArray(1 << 20, '\xff'));
    const QString foreign = Sandbox::write("foreign.bin", header);
    for (const QString& model : {truncated, foreign}) {
        WhisperEngine engine(setup(model));
        engine.start();
        // The load failure is looked for in the result of `transcribe`. What the sound holds does
        // not matter, as neither model can be loaded.
        const auto heard = engine.transcribe(Sounds::tone(440, 1, 16'000), {});
        ASSERT_FALSE(heard);
        EXPECT_THAT(heard.error().message, HasText("could not be loaded")) << model;
    }

    WhisperEngine engine(setup(converted));
    engine.start();
    // Three seconds of zeros at 16,000 samples a second, 48,000 in all. Silence is a success with
    // no words, not a failure.
    EXPECT_EQ(engine.transcribe(Samples(3 * 16'000), {}), "");
}

/// The engine describes the memory that it makes for each utterance, six lines each time: the log stays empty while
/// the program hears, and a failure comes with what the engine said before it.
TEST_F(Parakeet, TheLogStaysEmptyWhileItHearsAndHoldsWhatLedToAFailure) {
    const QString truncated = RecognizerLog::cutShort(converted, QFileInfo(converted).size() / 3);
    ASSERT_FALSE(truncated.isEmpty());
    const Samples phrase = Sounds::read(Sounds::speechFile("open the calculator", "slt"));
    for (const QString& model : {converted, truncated}) {
        const QStringList lines = RecognizerLog::whileUsed(setup(model), [&](WhisperEngine& engine) {
            // Three utterances, because a message written for each one would not be noticed in a
            // log that is merely short. The whole model has to succeed every time and the
            // truncated one to fail every time.
            for (int utterance = 0; utterance < 3; ++utterance)
                EXPECT_EQ(bool(engine.transcribe(phrase, {})), model == converted);
        });
        if (model == converted) {
            EXPECT_THAT(lines, testing::IsEmpty()) << lines.join('\n').left(2000).toStdString();
        } else {
            // An assertion that ends the test here, since `last` must not be called on an empty
            // list.
            ASSERT_THAT(lines, testing::Not(testing::IsEmpty()));
            // The program's own message closes the log; what the engine said while loading stands
            // somewhere before it.
            EXPECT_THAT(lines.last(), HasText("velmora-whisper: The speech model could not be loaded"));
            EXPECT_THAT(lines.join('\n'), HasText("parakeet_model_load")) << "what it loaded before it failed";
        }
    }
}

TEST_F(Parakeet, HearsAHoldLongerThanOnePieceWithoutLosingWordsAtTheCuts) {
    // The novel's five recordings, read twice over: nearly fifty seconds, which is heard in pieces.
    const QString folder = "/usr/share/pocketsphinx/test/data/librivox/";
    // A line such as `<s> some words </s> (name)` yields the words as the first capture and the
    // recording's file name, without its ending, as the second.
    const QRegularExpression line(R"(<s>(.*)</s> \((.*)\))");
    // Sound and text grow together, one recording at a time, so the reference keeps the order in
    // which the words are spoken.
    Samples held;
    QString said;
    for (int round = 0; round < 2; ++round) {
        for (const auto& match : line.globalMatch(QString::fromUtf8(Sandbox::read(folder + "transcription")))) {
            const Samples recording = Sounds::read(folder + match.captured(2) + ".wav");
            held.insert(held.end(), recording.begin(), recording.end());
            said += ' ' + match.captured(1);
        }
    }
    // More than 640,000 samples, which is forty seconds. It also stops the test when the
    // transcription file gave no matches, as there would then be no words to divide by below.
    ASSERT_GT(held.size(), size_t(40 * 16'000));
    WhisperEngine engine(setup(converted));
    engine.start();
    const auto heard = engine.transcribe(held, {});
    ASSERT_TRUE(heard) << heard.error().message.toStdString();
    const QStringList words = WordErrors::words(said);
    // Word errors as a share of the words that were said: with 100 words, seven errors pass and
    // eight do not. The margin leaves room for ordinary mishearing. The local `words` hides the
    // function of that name above.
    EXPECT_LT(double(WordErrors::count(words, WordErrors::words(*heard))) / double(words.size()), 0.08) << *heard;
}

/// A miniature model in the hub's layout, with every tensor that the real one has, in its shapes, and random values.
struct Miniature {
    // The sizes depend on one another. The width must divide by the heads, here 32 / 2 = 16 for
    // each, and the bands by the subsampling factor of 8. The vocabulary counts the tokenizer's
    // pieces without the blank.
    static constexpr int vocabulary = 10, width = 32, heads = 2, bands = 16, channels = 16, kernel = 3, prediction = 32;
    // Must equal the number of entries in `durations` below, since the joint head has an output
    // for each.
    static constexpr int durations = 2;

    // The pieces take the ids 0 to 9, so the blank is 10 and the vocabulary with it is 11. Tests
    // may alter this object, while `tensors` goes by the constants above; that is how a
    // configuration comes to disagree with its weights.
    QJsonObject config{
        {"architectures", QJsonArray{"ParakeetForTDT"}},
        {"blank_token_id", vocabulary},
        {"vocab_size", vocabulary + 1},
        {"decoder_hidden_size", prediction},
        {"num_decoder_layers", 1},
        {"durations", QJsonArray{0, 1}},
        {"max_symbols_per_step", 5},
        {"encoder_config", QJsonObject{{"hidden_size", width},
                                       {"num_attention_heads", heads},
                                       {"num_hidden_layers", 1},
                                       {"num_mel_bins", bands},
                                       {"max_position_embeddings", 3200},
                                       {"subsampling_factor", 8},
                                       {"subsampling_conv_channels", channels},
                                       {"conv_kernel_size", kernel}}},
    };
    // The feature size repeats the encoder's number of bands; a test that changes one of them
    // alone makes the two disagree.
    QJsonObject processor{{"feature_extractor", QJsonObject{{"feature_size", bands},
                                                            {"hop_length", 160},
                                                            {"n_fft", 64},
                                                            {"win_length", 64},
                                                            {"sampling_rate", 16000}}}};
    // Lists names in the hub's spelling with their shapes, all taken from the constants and never
    // from `config`. The order here is also the order in which `write` lays out the data.
    QList<std::pair<QString, QList<qint64>>> tensors() const {
        constexpr qint64 h = width, p = prediction;
        QList<std::pair<QString, QList<qint64>>> list;
        // These three are 3 by 3 convolutions with one input channel per filter; the 1 by 1 ones
        // at 3 and 6 mix the channels. Numbers 1 and 4 have no tensors.
        for (const QString index : {"0", "2", "5"})
            list << std::pair{"encoder.subsampling.layers." + index + ".weight", QList<qint64>{channels, 1, 3, 3}};
        for (const QString index : {"3", "6"})
            list << std::pair{"encoder.subsampling.layers." + index + ".weight",
                              QList<qint64>{channels, channels, 1, 1}};
        for (const QString index : {"0", "2", "3", "5", "6"})
            list << std::pair{"encoder.subsampling.layers." + index + ".bias", QList<qint64>{channels}};
        // Subsampling by 8 leaves 16 / 8 = 2 bands in each of the 16 channels, so the linear layer
        // takes 32 inputs.
        list << std::pair{"encoder.subsampling.linear.weight", QList<qint64>{h, bands / 8 * channels}};
        list << std::pair{"encoder.subsampling.linear.bias", QList<qint64>{h}};
        const QString layer = "encoder.layers.0.";
        for (const QString norm :
             {"norm_feed_forward1", "norm_conv", "norm_self_att", "norm_feed_forward2", "norm_out", "conv.norm"})
            list << std::pair{layer + norm + ".weight", QList<qint64>{h}}
                 << std::pair{layer + norm + ".bias", QList<qint64>{h}};
        for (const QString feed : {"feed_forward1", "feed_forward2"})
            list << std::pair{layer + feed + ".linear1.weight", QList<qint64>{4 * h, h}}
                 << std::pair{layer + feed + ".linear2.weight", QList<qint64>{h, 4 * h}};
        // The first pointwise convolution puts out twice the width, 64, which the gate after it
        // halves, so the depthwise one works on 32 again. The batch counter has an empty shape
        // because it is a single number.
        list << std::pair{layer + "conv.pointwise_conv1.weight", QList<qint64>{2 * h, h, 1}}
             << std::pair{layer + "conv.pointwise_conv2.weight", QList<qint64>{h, h, 1}}
             << std::pair{layer + "conv.depthwise_conv.weight", QList<qint64>{h, 1, kernel}}
             << std::pair{layer + "conv.norm.running_mean", QList<qint64>{h}}
             << std::pair{layer + "conv.norm.running_var", QList<qint64>{h}}
             << std::pair{layer + "conv.norm.num_batches_tracked", QList<qint64>{}}
             << std::pair{layer + "self_attn.bias_u", QList<qint64>{heads, h / heads}}
             << std::pair{layer + "self_attn.bias_v", QList<qint64>{heads, h / heads}};
        for (const QString projection : {"q_proj", "k_proj", "v_proj", "o_proj", "relative_k_proj"})
            list << std::pair{layer + "self_attn." + projection + ".weight", QList<qint64>{h, h}};
        // The embedding has 11 rows, the ten pieces and the blank. The LSTM's matrices stack four
        // gates, hence 4 * 32 = 128 rows. The joint head scores the 11 tokens and the 2 durations
        // together, 13 outputs.
        list << std::pair{"decoder.embedding.weight", QList<qint64>{vocabulary + 1, p}}
             << std::pair{"decoder.lstm.weight_ih_l0", QList<qint64>{4 * p, p}}
             << std::pair{"decoder.lstm.weight_hh_l0", QList<qint64>{4 * p, p}}
             << std::pair{"decoder.lstm.bias_ih_l0", QList<qint64>{4 * p}}
             << std::pair{"decoder.lstm.bias_hh_l0", QList<qint64>{4 * p}}
             << std::pair{"decoder.decoder_projector.weight", QList<qint64>{p, p}}
             << std::pair{"decoder.decoder_projector.bias", QList<qint64>{p}}
             << std::pair{"encoder_projector.weight", QList<qint64>{p, h}}
             << std::pair{"encoder_projector.bias", QList<qint64>{p}}
             << std::pair{"joint.head.weight", QList<qint64>{vocabulary + 1 + durations, p}}
             << std::pair{"joint.head.bias", QList<qint64>{vocabulary + 1 + durations}};
        return list;
    }

    /// Writes the four files into `folder`.
    QString write(const QString& folder) const {
        Sandbox::write(folder + "/config.json", QJsonDocument(config).toJson());
        Sandbox::write(folder + "/processor_config.json", QJsonDocument(processor).toJson());
        QJsonObject pieces;
        // Ids 0 to 2 are the special pieces. From 3 on, a piece is the word-start mark and a
        // letter counted from `a`, so 3 gets `d` and 9 gets `j`.
        for (int id = 0; id < vocabulary; ++id)
            pieces[id < 3 ? QStringList{"<unk>", "<pad>", "<s>"}[id] : QString("\u2581") + QChar('a' + id)] = id;
        Sandbox::write(folder + "/tokenizer.json",
                       QJsonDocument(QJsonObject{{"model", QJsonObject{{"vocab", pieces}}}}).toJson());
        QJsonObject header;
        QByteArray data;
        // A fixed seed gives the same weights in every run. The arithmetic is unsigned, so it
        // wraps on overflow instead of being undefined.
        quint32 seed = 7;
        for (const auto& [name, shape] : tensors()) {
            // Starting from one makes an empty shape count as one value, which is what the batch
            // counter needs.
            qint64 count = 1;
            for (const qint64 dimension : shape)
                count *= dimension;
            const bool isCounter = name.endsWith("num_batches_tracked");
            // Offsets count from the start of the data, not of the file, and the end is exclusive.
            // The first tensor has 16 * 1 * 3 * 3 = 144 floats and so takes 0 to 576; the next
            // begins at 576.
            const qint64 begin = data.size();
            for (qint64 i = 0; i < count; ++i) {
                seed = seed * 1664525 + 1013904223;
                // The shift leaves 24 bits, which a float holds exactly; dividing by 2^24 and
                // taking away a half gives values from -0.5 up to but not including 0.5. A
                // variance cannot be negative, so it is fixed at one.
                const float value = name.endsWith("running_var") ? 1.0F : float(seed >> 8) / float(1 << 24) - 0.5F;
                if (isCounter) {
                    // The counter is a 64-bit integer and takes eight bytes where a float takes
                    // four; the type named in the header has to agree with that.
                    const qint64 batches = 100;
                    data.append(reinterpret_cast<const char*>(&batches), 8);
                } else {
                    data.append(reinterpret_cast<const char*>(&value), 4);
                }
            }
            QJsonArray dimensions;
            for (const qint64 dimension : shape)
                dimensions.append(dimension);
            header[name] = QJsonObject{{"dtype", isCounter ? "I64" : "F32"},
                                       {"shape", dimensions},
                                       {"data_offsets", QJsonArray{begin, qint64(data.size())}}};
        }
        const QByteArray json = QJsonDocument(header).toJson(QJsonDocument::Compact);
        // A safetensors file is the header's length in eight little-endian bytes, the JSON header
        // and then the data. The length is copied in the machine's own byte order, which matches
        // on x86.
        const quint64 size = quint64(json.size());
        Sandbox::write(folder + "/model.safetensors",
                       QByteArray(reinterpret_cast<const char*>(&size), 8) + json + data);
        return folder;
    }
};

TEST(ParakeetModelFile, AConvertedMiniatureLoadsInTheEngineAndHearsInEachPrecision) {
    Miniature miniature;
    // `toObject` returns a copy, so the changed object has to be put back into the configuration.
    QJsonObject encoder = miniature.config["encoder_config"].toObject();
    encoder["max_position_embeddings"] = 5'000; // the most that the engine takes
    miniature.config["encoder_config"] = encoder;
    const QString folder = miniature.write(Sandbox::path("miniature"));
    for (const auto precision : {ParakeetModelFile::Precision::half, ParakeetModelFile::Precision::eightBit}) {
        // The precision's number in the name keeps the second conversion from writing over the
        // first file.
        const QString target = folder + QString("/ggml-parakeet-%1.bin").arg(int(precision));
        const auto converted = ParakeetModelFile::convert(folder, target, precision);
        ASSERT_TRUE(converted) << converted.error().message.toStdString();
        EXPECT_FALSE(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther)) << "the user's alone";
        auto found = WhisperEngine::locate(target);
        ASSERT_TRUE(found) << "whisper.cpp or the recognizer program is missing";
        WhisperEngine engine(*found);
        engine.start();
        const auto heard = engine.transcribe(Sounds::tone(440, 2, 16'000), {});
        // Success is all that is checked: random weights may yield any words or none.
        EXPECT_TRUE(heard) << heard.error().message.toStdString();
    }
}

TEST(ParakeetModelFile, RefusesAConfigurationThatTheEngineCannotRunOrItsFilesDoNotMatchAndSaysWhy) {
    const auto encoder = [](const char* key, int value) {
        // The change is applied after `encoder` has returned, so the key and the value are
        // captured by copy.
        return [=](Miniature& model) {
            QJsonObject inner = model.config["encoder_config"].toObject();
            inner[key] = value;
            model.config["encoder_config"] = inner;
        };
    };
    const QString unfit = "is not one the engine can run";
    const QString mismatch = "weights do not match its configuration";
    // Each row gives a name, one change to a model that would otherwise convert, and a part of the
    // message expected. The weights stay those of one layer and a width of 32, so asking for two
    // layers or a width of 16 is a mismatch. 5001 positions is one more than the limit that the
    // test above converts successfully.
    const QList<std::tuple<const char*, std::function<void(Miniature&)>, QString>> cases{
        {"more layers than weights", encoder("num_hidden_layers", 2), mismatch},
        {"another width", encoder("hidden_size", 16), mismatch},
        {"more positions than the engine takes", encoder("max_position_embeddings", 5'001),
         "asks for 5001 positions, and the engine takes at most 5000"},
        {"more bands than the extractor's", encoder("num_mel_bins", 32), unfit},
        {"a larger vocabulary than the tokenizer's",
         [](Miniature& model) {
             // Both numbers move up by one, to 12 and 11, so the blank stays the last id and the
             // configuration agrees with itself. The tokenizer still has ten pieces. The
             // embedding's 11 rows no longer fit either, but the message has to name the
             // tokenizer.
             model.config["vocab_size"] = Miniature::vocabulary + 2;
             model.config["blank_token_id"] = Miniature::vocabulary + 1;
         },
         "tokenizer does not match"},
        {"another architecture", [](Miniature& model) { model.config["architectures"] = QJsonArray{"WhisperForCTC"}; },
         "not Parakeet TDT's"},
        {"another frame step",
         [](Miniature& model) {
             QJsonObject features = model.processor["feature_extractor"].toObject();
             // Twice the step of the untouched processor, which is 160 samples.
             features["hop_length"] = 320;
             model.processor["feature_extractor"] = features;
         },
         unfit},
    };
    for (const auto& [what, change, reason] : cases) {
        // A fresh model for each row, so that changes do not add up.
        Miniature model;
        change(model);
        // The row's name becomes the folder's, for example `model-another-width`, so no row finds
        // the files of another.
        const QString folder = model.write(Sandbox::path(QString("model-%1").arg(what).replace(' ', '-')));
        const auto converted = ParakeetModelFile::convert(folder, folder + "/out.bin");
        ASSERT_FALSE(converted) << what;
        EXPECT_THAT(converted.error().message, HasText(reason)) << what;
        // A refusal must not leave a file behind that could later be taken for a converted model.
        EXPECT_FALSE(QFile::exists(folder + "/out.bin")) << what;
    }
}

TEST(ParakeetModelFile, NamesTensorsAsTheEngineReadsThem) {
    // Hub names on the left, the engine's on the right. Layer numbers carry over unchanged, and a
    // name that both sides share, as in the feed-forward row, is returned as it is and not as
    // unknown.
    expectEach(
        [](const QString& hub) { return ParakeetModelFile::tensorName(hub); },
        {
            {"encoder.subsampling.layers.3.bias", "encoder.pre_encode.conv.3.bias"},
            {"encoder.subsampling.linear.weight", "encoder.pre_encode.out.weight"},
            {"encoder.layers.23.conv.norm.running_var", "encoder.layers.23.conv.batch_norm.running_var"},
            {"encoder.layers.0.self_attn.bias_u", "encoder.layers.0.self_attn.pos_bias_u"},
            {"encoder.layers.4.self_attn.relative_k_proj.weight", "encoder.layers.4.self_attn.linear_pos.weight"},
            {"encoder.layers.4.self_attn.o_proj.weight", "encoder.layers.4.self_attn.linear_out.weight"},
            {"encoder.layers.1.feed_forward2.linear1.weight", "encoder.layers.1.feed_forward2.linear1.weight"},
            {"decoder.lstm.bias_hh_l1", "decoder.prediction.dec_rnn.lstm.bias_h_l1"},
            {"decoder.embedding.weight", "decoder.prediction.embed.weight"},
            {"encoder_projector.bias", "joint.enc.bias"},
            {"joint.head.weight", "joint.joint_net.2.weight"},
        });
    // This tensor has no name of its own on the engine's side. The miniature contains it and still
    // converts, so a missing name alone does not make a model unfit.
    EXPECT_EQ(ParakeetModelFile::tensorName("decoder.lstm.bias_ih_l0"), std::nullopt);
    EXPECT_EQ(ParakeetModelFile::tensorName("lm_head.weight"), std::nullopt);
}

} // namespace
