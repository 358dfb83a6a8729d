// Script-side creation of game objects and components, the user-authorization state and its
// dialog object, and the cursor manager.
#include "Runtime/BaseClasses/Cursor.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/Export/UserAuthorizationManager.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
class ScriptSideCreationTest : public GameObjectsTest
{
};

// A null name selects the default name. The objects are not deleted here; the fixture's teardown
// destroys them.
TEST_F(ScriptSideCreationTest, CreateGameObjectDefaultsItsNameAndHasOnlyATransform)
{
    GameObject* unnamed = MonoCreateGameObject(nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_STREQ(unnamed->GetName(), "New Game Object");
    ASSERT_EQ(unnamed->GetComponentCount(), 1);
    EXPECT_EQ(unnamed->GetComponentClassIDAtIndex(0), ClassID(Transform));
    EXPECT_TRUE(unnamed->IsActive());
    EXPECT_STREQ(MonoCreateGameObject("Named")->GetName(), "Named");
}

TEST_F(ScriptSideCreationTest, FailedAddIsLoggedWithTheGameObjectAsContext)
{
    GameObject* go = MonoCreateGameObject("Probe");
    {
        // The capture is limited to this block, so it covers the failed add and not the successful
        // one below.
        Reports reports;
        EXPECT_EQ(MonoAddComponent(*go, "NoSuchClass"), nullptr);
        EXPECT_EQ(reports.Count("Can't add component because class 'NoSuchClass' doesn't exist!"), 1);
    }
    // The failed add must leave the game object with its transform alone.
    EXPECT_EQ(go->GetComponentCount(), 1);
    MonoAddComponent(*go, "Camera");
    ASSERT_EQ(go->GetComponentCount(), 2);
    EXPECT_STREQ(go->GetComponentPtrAtIndex(1)->GetClassName(), "Camera");
}

// Counts as finished from the start, so the test can look only at when the callback runs and who
// holds a reference.
class WaitingOperation : public AsyncOperation
{
public:
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0F; }
};

// The callback is a plain function without state, so it counts in a global that the test resets
// before use.
int gResumed = 0;
void Resume(Object*, void*)
{
    ++gResumed;
}

TEST_F(ScriptSideCreationTest, ReplyGrantsOrClearsTheRequestAndResumesTheWaiter)
{
    UserAuthorizationManager manager;
    EXPECT_EQ(manager.GetAuthorizedModes(), 3u);
    EXPECT_EQ(manager.GetRequestedModes(), 0u);

    // Refused: the request is cleared, nothing granted.
    UserAuthorizationManager refused;
    // A second manager keeps the refusal apart from the grant below. Refusing drops the request
    // but must leave the modes authorized from the start as they were.
    refused.SetRequest(2, nullptr);
    refused.ReplyToUserAuthorizationRequest(false, false);
    EXPECT_EQ(refused.GetRequestedModes(), 0u);
    EXPECT_EQ(refused.GetAuthorizedModes(), 3u);

    GameObject* owner = NewGameObject("Owner");
    WaitingOperation* operation = new WaitingOperation();
    operation->SetCoroutineCallback(&Resume, owner, nullptr, nullptr);
    gResumed = 0;
    manager.SetRequest(1, operation);
    // One reference belongs to the test, which made the operation, and one to the manager while
    // the request waits. The reply gives the manager's back, so the count returns to 1.
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    manager.ReplyToUserAuthorizationRequest(true, false);
    EXPECT_EQ(gResumed, 1);
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    EXPECT_EQ(manager.GetRequestedModes(), 0u);
    manager.ReplyToUserAuthorizationRequest(true, false); // nothing waits any more
    EXPECT_EQ(gResumed, 1);
    // Gives up the test's own reference, the last one.
    operation->Release();
}

TEST_F(ScriptSideCreationTest, DialogExistsOnlyWhileARequestWaits)
{
    UserAuthorizationManager manager;
    EXPECT_EQ(manager.GetAuthorizationDialog(), nullptr);
    EXPECT_EQ(manager.GetDialogInstanceID(), 0);

    // A request may come without an operation to resume; the dialog is made all the same.
    manager.SetRequest(1, nullptr);
    EXPECT_EQ(manager.GetAuthorizationDialog(), nullptr); // no script component on it
    const int dialogID = manager.GetDialogInstanceID();
    // The object is looked up by its id because the getter returns null even while the dialog
    // exists.
    GameObject* dialog = dynamic_pptr_cast<GameObject*>(Object::IDToPointer(dialogID));
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetName(), "UserAuthorizationDialog");
    EXPECT_EQ(dialog->GetHideFlags(), kHideInHierarchy);
    EXPECT_EQ(dialog->GetComponentCount(), 1);
    manager.GetAuthorizationDialog();
    EXPECT_EQ(manager.GetDialogInstanceID(), dialogID); // made once

    manager.ReplyToUserAuthorizationRequest(true, false);
    EXPECT_EQ(manager.GetAuthorizationDialog(), nullptr);
    // Checked through the id, since the dialog pointer must not be used once the object is
    // destroyed.
    EXPECT_EQ(Object::IDToPointer(dialogID), nullptr);
}

TEST_F(ScriptSideCreationTest, CursorsKeepTheDefaultOnlyWhenGivenATexture)
{
    // Without a texture there is still a current cursor, with texture id 0, but no default one.
    Cursors::InitializeCursors(nullptr, Vector2f(1, 2));
    EXPECT_FALSE(Cursors::HasDefaultCursor());
    ASSERT_NE(Cursors::GetCurrentCursor(), nullptr);
    EXPECT_EQ(Cursors::GetCurrentCursor()->textureInstanceID, 0);

    Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    Cursors::InitializeCursors(texture, Vector2f(3, 4));
    EXPECT_TRUE(Cursors::HasDefaultCursor());
    EXPECT_EQ(Cursors::GetDefaultCursor()->textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(Cursors::GetCurrentCursor()->textureInstanceID, texture->GetInstanceID());
    // The second initialization replaces the earlier hot spot of (1, 2).
    EXPECT_EQ(Cursors::GetCurrentCursor()->hotSpot.x, 3.0F);
    EXPECT_EQ(Cursors::GetCurrentCursor()->hotSpot.y, 4.0F);
    EXPECT_EQ(Cursors::GetCurrentCursor()->kind, 0);
    // The cursors name the texture by its id, so they are cleaned up before it is destroyed.
    Cursors::CleanupCursors();
    EXPECT_EQ(Cursors::GetCurrentCursor(), nullptr);
    EXPECT_FALSE(Cursors::HasDefaultCursor());
    // A texture is neither a game object nor a component, so the fixture's teardown would not
    // destroy it.
    DestroySingleObject(texture);
}
} // namespace
