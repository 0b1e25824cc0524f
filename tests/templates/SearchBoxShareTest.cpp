// The search boxes of the template, phrase, symptom and record windows on a client workstation whose
// host share has gone: a list read at every keystroke says so once.
#include "TemplatesFixture.h"

#include "support/ShareOutOfReach.h"
#include "templates/Form14.h"
#include "templates/Form4.h"
#include "templates/Form5.h"
#include "templates/Form6.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

namespace yz::testing {
namespace {

class SearchBoxShareTest : public TemplatesFixture {};

// Each key is handled by itself, as the user's are: the first failed search says why, the next ones stay
// silent until a search goes well, and a failure after that is said again.
TEST_F(SearchBoxShareTest, AShareOutOfReachIsSaidOnceUntilASearchGoesWell) {
    struct Case {
        const char* window;
        std::function<QLineEdit*()> open; // the window shown, giving its search box
    };
    const Case cases[] = {
        {"Form4", [] { return WindowRegistry::Get<Form4>()->Text5; }},
        {"Form5", [] { return Form5::Open(U("诊断名称维护"), U("诊断名称"))->Text1; }},
        {"Form6", [] { return WindowRegistry::Get<Form6>()->Text1; }},
        {"Form14", [] { return WindowRegistry::ShowFresh<Form14>()->Text1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QLineEdit* box = c.open();
        ASSERT_TRUE(TakeMessages().isEmpty());
        const auto typed = [box](const char* key) {
            QTest::keyClicks(box, U(key));
            QCoreApplication::processEvents(); // the message follows the keystroke's handling
        };
        std::optional<ShareGone> gone(std::in_place);
        for (const char* key : {"g", "m", "x"})
            typed(key);
        QStringList messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_TRUE(ShareGone::Says(messages[0])) << messages[0].toStdString();

        gone.reset();
        typed("y");
        EXPECT_TRUE(TakeMessages().isEmpty());
        gone.emplace();
        typed("z");
        typed("w");
        EXPECT_EQ(TakeMessages().size(), 1);
        gone.reset();
        WindowRegistry::UnloadAll();
    }
}

} // namespace
} // namespace yz::testing
