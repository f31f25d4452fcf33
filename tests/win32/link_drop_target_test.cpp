/*
 * Plays the part of OLE's drag loop by calling the drop target's DragEnter, DragOver, DragLeave
 * and Drop directly, so no mouse or window takes part. Each test builds a data object from an
 * address and a title, passes it in with the effects the source allows, then checks two results:
 * the effect the target wrote back and the events it raised. The last test leaves the target out
 * and checks the reading of the formats by itself.
 */
#include "ui/link_drop_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_drag_source.h"
#include "platform/win32/scoped_win.h"

namespace quillmere::testing {
namespace {

// What the icon window's behaviour hears from the drop target.
class RecordedEvents final : public IconWindowEvents {
  public:
    void OnPointerEnter() override {}
    void OnPointerMove(bool, Point) override {}
    void OnPointerLeave() override {}
    void OnButtonDown(MouseButton, Point) override {}
    void OnClick() override {}
    void OnLinkDragEnter(const DraggedLink& link) override {
        calls.push_back("enter");
        entered = link;
    }
    void OnLinkDragLeave() override { calls.push_back("leave"); }
    void OnLinkDrop() override { calls.push_back("drop"); }
    void OnClosing() override {}

    std::vector<std::string> calls;
    // Empty until a drag enters, so a test can tell a link never reported from an empty one.
    std::optional<DraggedLink> entered;
};

// The real OLE data path: a data object as the fake browser offers its link, read through
// IDataObject::GetData and global memory.
class LinkDropTargetTest : public ::testing::Test {
  protected:
    LinkDropTargetTest() : target_(new ui::LinkDropTarget(events_)) {}
    // Gives back the reference that new created. This runs before the members go, so the target is
    // let go while events_ and OLE are still there.
    ~LinkDropTargetTest() override { target_->Release(); }

    struct DataObject {
        explicit DataObject(const LinkOffer& link) : data(CreateLinkDataObject(link)) {}
        ~DataObject() { data->Release(); }
        IDataObject* data;
    };

    win32::ScopedOleInit ole_;
    RecordedEvents events_;
    ui::LinkDropTarget* target_;
};

constexpr DWORD kEveryEffect = DROPEFFECT_COPY | DROPEFFECT_LINK | DROPEFFECT_MOVE;

TEST_F(LinkDropTargetTest, LinkIsReadWhenTheDragEntersAndDroppedAsACopy) {
    DataObject link({L"https://example.com/a?b=1", L"Example page"});
    // The effect goes both ways: the allowed set on the way in, the target's choice on the way
    // out. It is therefore filled again before each call.
    DWORD effect = kEveryEffect;
    ASSERT_EQ(target_->DragEnter(link.data, MK_LBUTTON, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_TRUE(events_.entered.has_value());
    EXPECT_EQ(*events_.entered, (DraggedLink{u"https://example.com/a?b=1", u"Example page"}));

    // Without copy on offer the target falls back to link: copy, move and link are 1, 2 and 4, so
    // 6 goes in and 4 comes back.
    effect = DROPEFFECT_LINK | DROPEFFECT_MOVE;  // the source may offer less as keys change
    target_->DragOver(MK_LBUTTON, POINTL{}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_LINK));

    effect = kEveryEffect;
    target_->Drop(link.data, 0, POINTL{}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    // A drop ends the drag by itself, with no leave before it, and moving over the target raises
    // no event.
    EXPECT_EQ(events_.calls, (std::vector<std::string>{"enter", "drop"}));
}

TEST_F(LinkDropTargetTest, LeavingIsToldOnce) {
    DataObject link({L"https://example.com/", L"Example"});
    DWORD effect = kEveryEffect;
    target_->DragEnter(link.data, MK_LBUTTON, POINTL{}, &effect);
    target_->DragLeave();
    target_->DragLeave();
    EXPECT_EQ(events_.calls, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(LinkDropTargetTest, DragWithoutAUrlIsRefusedAndGoesNowhere) {
    DataObject text({L"just some words", L"title"});
    DWORD effect = kEveryEffect;
    target_->DragEnter(text.data, MK_LBUTTON, POINTL{}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    // Refilled so that the refusal checked next must come from this call and is not left over from
    // DragEnter.
    effect = kEveryEffect;
    target_->DragOver(MK_LBUTTON, POINTL{}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = kEveryEffect;
    target_->Drop(text.data, 0, POINTL{}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(events_.calls.empty());
}

// The link itself is good here; the offered effect alone causes the refusal, and the behaviour
// hears nothing of the drag.
TEST_F(LinkDropTargetTest, MoveAloneIsRefused) {
    DataObject link({L"https://example.com/", L"Example"});
    DWORD effect = DROPEFFECT_MOVE;
    target_->DragEnter(link.data, MK_LBUTTON, POINTL{}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(events_.calls.empty());
}

TEST(DropFormats, AreReadFromTheDataObjectBounded) {
    win32::ScopedOleInit ole;
    IDataObject* data = CreateLinkDataObject({L"https://example.com/x", L"Title"});
    const DropFormats formats = ui::ReadDropFormats(data);
    // Released before the checks, which therefore count on the formats outliving the data object.
    data->Release();
    ASSERT_TRUE(formats.uniformResourceLocatorW && formats.mozUrl && formats.fileGroupDescriptorW &&
                formats.unicodeText);
    EXPECT_EQ(ReadDraggedLink(formats), (DraggedLink{u"https://example.com/x", u"Title"}));
}

}  // namespace
}  // namespace quillmere::testing
