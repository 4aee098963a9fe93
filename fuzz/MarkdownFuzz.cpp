// A reply's inline Markdown, its tables, and the charts and scenes read from a request and its reply.

#include "FuzzInput.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "UI/CommandBar/InlineMarkdown.h"

#include <QUrl>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input(data, size);
    const QString text = input.text();

    for (const QString& line : text.split('\n')) {
        for (const InlineMarkdown::Span& span : InlineMarkdown::parse(line)) {
            // A reply must not be able to make the bar load anything but a web page.
            if (!span.link.isEmpty() && span.link.scheme() != "http" && span.link.scheme() != "https")
                std::abort();
        }
    }

    for (const ParsedDataTable& table : InteractiveVisualsService::extractMarkdownTables(text, "Table")) {
        for (const QStringList& row : table.rows) {
            if (row.size() != table.headers.size())
                std::abort();
        }
        (void)table.csvString();
        (void)InteractiveVisualsService::chartFromTable(table);
    }

    const auto [prompt, reply] = input.promptAndReply();
    (void)InteractiveVisualsService::chartFromReply(prompt, reply);
    if (const auto scene = InteractiveVisualsService::requestedScene(prompt, reply))
        (void)InteractiveVisualsService::build3DSceneIfRequested(prompt, reply);
    return 0;
}
