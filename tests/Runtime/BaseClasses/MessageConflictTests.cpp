// Conflicting definitions of one message are reported once per difference; start-up goes on.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/MessageHandler.h"
#include "tests/Runtime/BaseClasses/ManagersTestSupport.h"

// A second definition of an engine message, as another module might declare it.
static MessageIdentifier kJointBreakAsInt("OnJointBreak", MessageIdentifier::kSendToScripts, ClassID_int);
static MessageIdentifier kPlayerConnectedOtherName("OnPlayerConnected", MessageIdentifier::Options(5), ClassID_int,
                                                   "NetworkPeer");

TEST(MessageConflicts, EachDifferenceIsReportedAndTheFirstDefinitionWins)
{
    ReportCapture reports;
    MessageHandler handler;
    handler.InitializeMessageIdentifiers();
    EXPECT_EQ(1, reports.Count("There are conflicting definitions of the message: OnJointBreak. The parameter of one "
                               "message has to be the same across all definitions of that message."))
        << reports.All();
    EXPECT_EQ(1, reports.Count("There are conflicting definitions of the message: OnPlayerConnected."));
    EXPECT_EQ(1, reports.Count("There are conflicting options of the message: OnPlayerConnected"));
    EXPECT_EQ(0, reports.Count("conflicting options of the message: OnJointBreak"));
    EXPECT_EQ(60, handler.GetMessageCount());
    EXPECT_EQ(33, kJointBreakAsInt.messageID) << "every definition receives the number";
}
