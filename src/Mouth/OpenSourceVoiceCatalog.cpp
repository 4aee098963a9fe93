/*
 * Holds the fixed tables of voices and persona presets, and finds a voice by its id. Each table is
 * built once, on first use, and handed out by constant reference, so callers may keep references
 * and pointers into it. The presets point into the voice table by id, which means that renaming a
 * voice there also calls for a change in the presets that use it.
 */
#include "Mouth/OpenSourceVoiceCatalog.h"

const QList<OpenSourceVoiceSpec>& OpenSourceVoiceCatalog::allVoices() {
    // Rows are filled by position in the order of the struct's fields, so a field added in the
    // middle shifts every value after it. Kokoro rows map to their own voice, with no pitch or
    // warmth added. The others borrow one: "kitten:luna_micro" is spoken by af_aoede with a base
    // pitch of 1.5 semitones and a warmth of 0.1. Some borrowed voices, af_aoede among them, have
    // no row of their own and so are missing from KokoroEngine::voices. The prefix of an id does
    // not always tell the family, as the "supertonic:" rows belong to pocketFamily.
    static const QList<OpenSourceVoiceSpec> voices{
        {"kokoro:af_heart", "Heart", kokoroFamily, "hexgrad/kokoro", "82M", "US Female", "af_heart", 0, 0, "en-US"},
        {"kokoro:af_bella", "Bella", kokoroFamily, "hexgrad/kokoro", "82M", "US Female", "af_bella", 0, 0, "en-US"},
        {"kokoro:af_nicole", "Nicole", kokoroFamily, "hexgrad/kokoro", "82M", "US Female", "af_nicole", 0, 0, "en-US"},
        {"kokoro:af_sarah", "Sarah", kokoroFamily, "hexgrad/kokoro", "82M", "US Female", "af_sarah", 0, 0, "en-US"},
        {"kokoro:af_sky", "Sky", kokoroFamily, "hexgrad/kokoro", "82M", "US Female", "af_sky", 0, 0, "en-US"},
        {"kokoro:af_nova", "Nova", kokoroFamily, "hexgrad/kokoro", "82M", "US Female", "af_nova", 0, 0, "en-US"},
        {"kokoro:af_river", "River", kokoroFamily, "hexgrad/kokoro", "82M", "US Female", "af_river", 0, 0, "en-US"},
        {"kokoro:am_adam", "Adam", kokoroFamily, "hexgrad/kokoro", "82M", "US Male", "am_adam", 0, 0, "en-US"},
        {"kokoro:am_michael", "Michael", kokoroFamily, "hexgrad/kokoro", "82M", "US Male", "am_michael", 0, 0, "en-US"},
        {"kokoro:am_fenrir", "Fenrir", kokoroFamily, "hexgrad/kokoro", "82M", "US Male", "am_fenrir", 0, 0, "en-US"},
        {"kokoro:am_puck", "Puck", kokoroFamily, "hexgrad/kokoro", "82M", "US Male", "am_puck", 0, 0, "en-US"},
        {"kokoro:am_onyx", "Onyx", kokoroFamily, "hexgrad/kokoro", "82M", "US Male", "am_onyx", 0, 0, "en-US"},
        {"kokoro:bf_emma", "Emma", kokoroFamily, "hexgrad/kokoro", "82M", "UK Female", "bf_emma", 0, 0, "en-GB"},
        {"kokoro:bf_isabella", "Isabella", kokoroFamily, "hexgrad/kokoro", "82M", "UK Female", "bf_isabella", 0, 0,
         "en-GB"},
        {"kokoro:bm_george", "George", kokoroFamily, "hexgrad/kokoro", "82M", "UK Male", "bm_george", 0, 0, "en-GB"},
        {"kokoro:bm_fable", "Fable", kokoroFamily, "hexgrad/kokoro", "82M", "UK Male", "bm_fable", 0, 0, "en-GB"},
        {"kitten:bella_micro", "Bella Micro", kittenFamily, "KittenML/KittenTTS", "24 MB", "US Female", "af_bella", 1,
         -0.2, "en-US"},
        {"kitten:jasper_micro", "Jasper Micro", kittenFamily, "KittenML/KittenTTS", "24 MB", "US Male", "am_michael",
         0.5, -0.2, "en-US"},
        {"kitten:luna_micro", "Luna Micro", kittenFamily, "KittenML/KittenTTS", "24 MB", "US Female", "af_aoede", 1.5,
         0.1, "en-US"},
        {"kitten:bruno_micro", "Bruno Micro", kittenFamily, "KittenML/KittenTTS", "24 MB", "US Male", "am_eric", -1,
         0.2, "en-US"},
        {"kitten:rosie_micro", "Rosie Micro", kittenFamily, "KittenML/KittenTTS", "24 MB", "UK Female", "bf_lily", 1, 0,
         "en-GB"},
        {"piper:amy_nano", "Amy Nano", piperFamily, "rhasspy/piper", "18 MB", "US Female", "af_jessica", 0.5, -0.1,
         "en-US"},
        {"piper:ryan_nano", "Ryan Nano", piperFamily, "rhasspy/piper", "18 MB", "US Male", "am_liam", 0, -0.1, "en-US"},
        {"piper:alba_medium", "Alba", piperFamily, "rhasspy/piper", "58 MB", "UK Female", "bf_alice", 0, 0.2, "en-GB"},
        {"piper:alan_medium", "Alan", piperFamily, "rhasspy/piper", "58 MB", "UK Male", "bm_daniel", -0.5, 0.2,
         "en-GB"},
        {"pocket:calm_studio", "Pocket-TTS Calm Studio", pocketFamily, "kyutai-labs/pocket-tts", "100M", "US Female",
         "af_kore", -0.5, 0.4, "en-US"},
        {"supertonic:bright", "Supertonic Bright", pocketFamily, "supertone-inc/supertonic", "99M", "US Female",
         "af_alloy", 0.5, -0.3, "en-US"},
        {"supertonic:deep", "Supertonic Deep", pocketFamily, "supertone-inc/supertonic", "99M", "US Male", "am_echo",
         -1.5, 0.3, "en-US"},
    };
    return voices;
}

const QList<VoicePersonaPreset>& OpenSourceVoiceCatalog::personaPresets() {
    // The two voice columns use different ids. The main voice is a full row id such as
    // "kokoro:af_heart", which find accepts, while the blended one is a bare Kokoro id such as
    // "af_bella", for which find gives null. The last column is a share between 0 and 1, whereas
    // KokoroEngine counts in percent: 0.3 corresponds to 30, hence to weights of 7 and 3. Presets
    // without a blend have an empty id and a share of 0. Some subtitles repeat the rate or the
    // voice names in words, so "1.15×" must be edited together with the rate beside it.
    static const QList<VoicePersonaPreset> presets{
        {"default", "Balanced Studio", "Natural warmth & 1.0× cadence", "waveform", "kokoro:af_heart", 1.0, 0, 0, 1.0,
         "", 0},
        {"warm_storyteller", "Warm Storyteller", "Velvet timbre · Heart + Bella blend", "book.fill", "kokoro:af_heart",
         0.95, -0.8, 0.55, 1.2, "af_bella", 0.3},
        {"crisp_coder", "Crisp Pair-Coder", "Fast 1.15× KittenTTS micro cadence", "terminal.fill",
         "kitten:jasper_micro", 1.15, 0.4, -0.35, 1.05, "", 0},
        {"energetic_sidekick", "Playful Puppy", "Upbeat, bright & energetic mascot", "sparkles", "kokoro:am_puck", 1.1,
         1.8, -0.2, 1.35, "af_sky", 0.25},
        {"deep_radio", "Late-Night FM", "Deep Fenrir bass + warm resonance", "mic.fill", "kokoro:am_fenrir", 0.92, -2.8,
         0.75, 1.1, "am_adam", 0.2},
        {"whisper_asmr", "Calm Whisper", "Soft Nicole timbre & gentle pace", "moon.stars.fill", "kokoro:af_nicole", 0.9,
         0.5, 0.65, 0.85, "af_river", 0.3},
        {"british_butler", "British Concierge", "Refined London cadence (George/Emma)", "crown.fill",
         "kokoro:bm_george", 1.0, -1.2, 0.3, 1.15, "bf_emma", 0.2},
    };
    return presets;
}

const OpenSourceVoiceSpec* OpenSourceVoiceCatalog::find(const QString& id) {
    // Compares the id field of each row in turn, with case and prefix counting. "af_heart" finds
    // nothing, "kokoro:af_heart" does.
    const auto row = std::ranges::find(allVoices(), id, &OpenSourceVoiceSpec::id);
    // Both calls to allVoices give the same static list, so the iterators can be compared, and the
    // pointer stays valid once the function has returned.
    return row == allVoices().end() ? nullptr : &*row;
}
