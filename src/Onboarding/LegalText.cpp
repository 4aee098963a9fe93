/*
 * Holds the terms and the privacy notice as fixed lists of headed sections, handed out by
 * reference. Each list is built on the first call of its function and then shared by later
 * callers, so no call order is needed between the two. The texts lean on each other: the terms
 * send the reader to the Privacy Policy for the services that receive data and for how to remove
 * it. They also describe behaviour that lives in other code, such as the keyring storage of the
 * invite code, so a change there can make a sentence here untrue.
 */
#include "Onboarding/LegalText.h"

// Every recipient named here is one that the program really talks to; keep the lists in step with the services.

const QList<LegalSection>& LegalText::terms() {
    // A function-local static is initialised once, on first use, and C++ makes that initialisation
    // thread-safe. Adjacent string literals are joined with nothing between them, so each piece
    // that continues a sentence must end in its own space: "a local " followed by "brain " reads
    // "a local brain ", and without the space the words would run together. The comma after a
    // literal is what ends a heading or a body; dropping the one after a heading would merge it
    // with the body.
    static const QList<LegalSection> sections{
        {"1. Scope & Service Overview",
         "Velmora is a desktop assistant offered by the provider of Velmora. It runs on your own computer: a local "
         "brain "
         "answers through a model server on this machine, and you may choose cloud brains, a cloud voice and web "
         "lookups yourself. It can open and drive the apps you allow. By completing setup or using Velmora you agree "
         "to these terms, which form the contract under which it is provided (GDPR Art. 6(1)(b))."},
        {"2. Privacy by Default & Local Processing (GDPR Art. 25)",
         "Out of the box, Velmora answers with a local brain served by llama-server on the loopback interface of this "
         "computer, hears you with the built-in recognizer (or a Whisper server that you run on this machine) and "
         "speaks with the built-in voice (or a Kokoro server on this machine). The microphone is open only while you "
         "hold your push-to-talk shortcut. Nothing leaves the computer until you choose a feature that needs a "
         "service; the Privacy Policy lists each of them."},
        {"3. Fail-Closed App Permissions & Safe Tool Defaults",
         "Velmora drives no app unless you allowed it during setup or later in Settings → App Permissions, and you can "
         "withdraw that at any time. Organising a folder first shows a preview and changes nothing until you apply it; "
         "the last organisation can be undone. Deleting or downloading files asks you first unless you change that "
         "policy yourself."},
        {"4. User Verification & No Automated Legal Decisions (GDPR Art. 22)",
         "Answers, summaries, code scaffolds, file previews and app actions can be incomplete or wrong. Check them "
         "before you rely on them; you remain responsible for what you do with them. Velmora acts only when you ask "
         "it to, and it takes no decision about you that has legal or similarly significant effects."},
        {"5. Updates to These Terms",
         "When these terms or the Privacy Policy change in a way that matters, a new version of Velmora shows the new "
         "text before it applies. If you keep using Velmora after that, you accept the new version; if you do not, "
         "stop using it and remove its data as the Privacy Policy describes."},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // keep it without copying the list. It is const because every caller sees the same sections.
    return sections;
}

// Works as terms() does, with a separate list. The section numbers are typed into the headings and
// quoted in the bodies: section 6 points to section 2 for the recipients, and section 7 points to
// section 4 for deletion. Inserting or moving a section therefore means renumbering the headings
// and correcting those references by hand, as nothing computes them.
const QList<LegalSection>& LegalText::privacy() {
    // Recipients appear twice, in section 2 with what each one receives and in section 6 as a
    // plain list, so adding or dropping a service means editing both. Bulleted bodies are one
    // string: a "\n" ends each bullet but the last, and the next literal opens with "• ". The
    // statement that the survey never carries the invite code rests on OnboardingModel::payload(),
    // which leaves that field blank, and the keyring statement in section 5 matches where
    // OnboardingModel::launch() puts the code.
    static const QList<LegalSection> sections{
        {"1. Data Controller & Regulatory Scope (Art. 4(7), Art. 13)",
         "The provider of Velmora is the controller for the data that reaches its own backend: the setup survey, "
         "account sign-in and beta reviews. Everything else Velmora does happens on your computer, under your "
         "control, or goes to the services listed below, which you choose. This notice follows the EU GDPR "
         "(Regulation (EU) 2016/679), the UK GDPR as amended by the Data (Use and Access) Act 2025, and the "
         "California Consumer Privacy Act as amended by the CPRA."},
        {"2. Categories of Personal Data Processed (Art. 4(1), Art. 13–14)",
         "• On this computer: voice audio while the shortcut is held (kept in memory only until it is transcribed), "
         "transcripts, prompts and answers, the second brain's notes and past conversations, file and photo search "
         "results, organiser logs, evaluation traces, and keys, tokens and your invite code in the system keyring.\n"
         "• Sent only when you use the feature: to Google (Gemini API) or Anthropic (Claude API) for the cloud brains, "
         "your prompt, the conversation, excerpts of your second brain, attached pictures and laptop navigator "
         "reports; to Fish Audio, the text to be spoken; to DuckDuckGo, Wikipedia and Open-Meteo, your search and "
         "weather questions; to OpenStreetMap Nominatim, place names to look up; to ipapi.co, your IP address to "
         "find your approximate location; to Hugging Face, the brain files you download.\n"
         "• To the provider's backend: the name and referral source of the setup survey (never the invite code), your "
         "e-mail address when you sign in, and the beta reviews you submit, which also go to the review webhook "
         "address configured in the app."},
        {"3. Lawful Bases for Processing (Art. 6(1), Art. 7)",
         "• Consent: the microphone, the apps you allow, the cloud brains, the cloud voice and web lookups. You can "
         "withdraw it at any time by switching the feature off.\n"
         "• Contract: the assistant's core functions and, if you create one, your account.\n"
         "• Legitimate interests, including those the UK Data (Use and Access) Act 2025 recognises: keeping the "
         "program and your computer secure, for example by asking before files are deleted."},
        {"4. Data Minimisation, Retention & Local Deletion (Art. 5(1)(c), (e), Art. 17)",
         "Setup never asks for a password, and the survey sent to the backend holds only the name and referral source "
         "you typed. Data on this computer stays until you remove it: clear the second brain and the organiser "
         "history on the Your Data page of Settings, or delete Velmora's folders, which also hold the "
         "evaluation logs (Velmora under your config, data and state folders, usually ~/.config, ~/.local/share and "
         "~/.local/state), and the keyring items that Velmora stored. Copies that a service already received are kept "
         "under that service's own terms; "
         "to have your survey row, account or reviews deleted from the backend, ask the provider of Velmora."},
        {"5. Security of Processing & macOS Keychain (Art. 25, Art. 32)",
         "Keys, session tokens and your invite code are stored only in the system keyring, the Secret Service that "
         "stands in for the Keychain on this desktop. If no "
         "keyring is available, Velmora keeps them in memory until it quits and tells you so; it never writes them to "
         "its settings file or any other plain file. Requests that carry a key go over HTTPS or stay on this computer, "
         "save those to a router address that you type in yourself."},
        {"6. Recipients & International Data Transfers (Art. 28, Art. 44–46)",
         "The recipients are those named in section 2: Google, Anthropic, Fish Audio, DuckDuckGo, Wikipedia, "
         "Open-Meteo, OpenStreetMap Nominatim, ipapi.co and Hugging Face for the features you use, and the "
         "provider's backend and review webhook. Several are outside the EU and the UK, many in the United States; "
         "each processes what it receives under its own terms and privacy policy, which you accept by using the "
         "feature. Features that send nothing keep your data on this computer."},
        {"7. Your Data Subject Rights (Art. 12–22 & CCPA)",
         "You have the rights of access, rectification, erasure, restriction, portability and objection. The data on "
         "your computer is yours to read, export (the evaluation traces as JSON Lines) and delete as section 4 "
         "describes; for the backend, ask the provider of Velmora. Withdraw app access in Settings → App Permissions "
         "and the microphone in your desktop's settings. You may complain to an EU/EEA supervisory authority or the "
         "UK Information Commissioner's Office. Your data is not sold or shared for cross-context behavioural "
         "advertising, and no solely automated decisions are made about you."},
    };
    // As with the terms, callers share this one list. The order of the entries is the order of the
    // numbered headings, so a caller that walks it from first to last shows the sections in
    // sequence.
    return sections;
}
