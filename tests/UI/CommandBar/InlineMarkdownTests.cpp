/*
 * Runs one-line Markdown samples through InlineMarkdown::parse and compares the spans, flattened
 * to one string by a helper, with a table of expected strings. A single comparison thus covers the
 * text, the styles, the links and where styled spans begin and end.
 */
#include "TestSupport/Testing.h"
#include "UI/CommandBar/InlineMarkdown.h"

namespace {

/// A styled span reads {flags:text}.
QString describe(const QString& line) {
    QString description;
    for (const auto& span : InlineMarkdown::parse(line)) {
        // Flags come in the fixed order b, i, s, c and then the link, so bold italic d reads
        // {bi:d}; a span without any stays bare text.
        const QString flags = QString(span.isStrong ? "b" : "") + (span.isEmphasized ? "i" : "") +
                              (span.isStruck ? "s" : "") + (span.isCode ? "c" : "") + span.link.toString();
        description += flags.isEmpty() ? span.text : '{' + flags + ':' + span.text + '}';
    }
    return description;
}

TEST(InlineMarkdown, StylesWhatIsMarkedAndLeavesTheRestAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"a **b** *c* `d*e*` ~~f~~", "a {b:b} {i:c} {c:d*e*} {s:f}"},
        {"**a *b* c** ***d*** _e_", "{b:a }{bi:b}{b: c} {bi:d} {i:e}"},
        {"* 2 * 3 in snake_case_name, **still open", "* 2 * 3 in snake_case_name, **still open"},
        {R"(\*plain\*)", "*plain*"},
        {"[Dog](https://x.org/Dog_(pet)).", "{https://x.org/Dog_(pet):Dog}."},
        {"See https://x.org/a_b_.", "See {https://x.org/a_b_:https://x.org/a_b_}."},
        {"[run](file:///bin/sh) [js](javascript:go())", "run js"},
        {"![cat](https://x.org/c.png) <b>hi</b>", "cat <b>hi</b>"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(describe(line), expected);
}

} // namespace
