# Four precompiled headers serve every target. They hold no header of ours, so they are never rebuilt.
function(velmora_precompiled_header target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;DEPENDS")
    file(CONFIGURE OUTPUT "${target}.cpp" CONTENT "")
    add_library(${target} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target} PRIVATE Qt6::Gui QCoro6::Coro ${arg_DEPENDS})
    target_precompile_headers(${target} PRIVATE ${arg_HEADERS})
    # The compiled header holds the path of its checkout. ccache goes by this file instead, and by the headers themselves.
    file(CONFIGURE OUTPUT "CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum" CONTENT "${arg_HEADERS}")
endfunction()

set(common_headers
    <QCoreApplication> <QDateTime> <QDebug> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QHash> <QImage> <QJsonArray>
    <QJsonDocument> <QJsonObject> <QList> <QLoggingCategory> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet>
    <QString> <QStringList> <QTimer> <QUrl> <QUuid> <QVariant> <algorithm> <array> <chrono> <cmath>
    <condition_variable> <coroutine> <deque> <expected> <filesystem> <functional> <memory> <mutex> <optional>
    <qcoro/qcorotask.h> <ranges> <span> <stop_token> <variant> <vector>)
set(view_headers
    <QAbstractListModel> <QGuiApplication> <QPainter> <QQmlEngine> <QQuickItem> <QQuickWindow> <QtQml/qqmlprivate.h>)

velmora_precompiled_header(LogicHeaders HEADERS ${common_headers})
if(VELMORA_BUILD_UI)
    velmora_precompiled_header(ViewHeaders HEADERS ${common_headers} ${view_headers} DEPENDS Qt6::Quick)
endif()
if(VELMORA_BUILD_TESTS)
    velmora_precompiled_header(TestHeaders HEADERS ${common_headers} <gmock/gmock.h> DEPENDS GTest::gmock)
    # The test programs' own code, unoptimised (see Targets.cmake), needs a header compiled the same way.
    velmora_precompiled_header(UnoptimisedTestHeaders HEADERS ${common_headers} <gmock/gmock.h> DEPENDS GTest::gmock)
    target_compile_options(UnoptimisedTestHeaders PRIVATE ${VELMORA_UNOPTIMISED})
endif()
