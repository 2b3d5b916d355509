#include "paramfile/validation.h"

#include <cstdint>
#include <cstring>

#include "support/paramfile_fixture.h"

namespace {

// The five fields in the order validation checks them, each with its name in the box and a
// text it always rejects.
struct FieldInOrder {
    int edit;
    const char* name;
    const char* bad_text;
};
// clang-format off
const FieldInOrder kFieldsInOrder[] = {
    {kSunPositionEdit, "Sun position", "361"},
    {kSunElevationEdit, "Sun elevation", "91"},
    {kPanoramaNameEdit, "Panorama file", ""},
    {kStartPositionEdit, "Starting position", "0"},
    {kSizingFactorEdit, "Sizing factor", "abc"},
};
// clang-format on

// Which fields besides the one a case sets are bad.
enum class Others { good, earlier_bad, later_bad };

const char* name_of(Others others) {
    switch (others) {
        case Others::good:
            return "others good";
        case Others::earlier_bad:
            return "earlier fields bad";
        case Others::later_bad:
            return "later fields bad";
    }
    return "";
}

class ValidationTest : public ParamFileTest {
  protected:
    void SetUp() override {
        ParamFileTest::SetUp();
        set_good_texts();
    }

    void set_good_texts() { set_texts("10", "20", "pano.bmp", "30", "1.5"); }

    // Good texts in every field but `edit`, then bad ones before or after it as `others` says;
    // returns the name the box must give once `edit` holds a text whose own verdict is
    // `rejection`: the first bad field in checking order, or "" when none is.
    std::string surround(int edit, const std::string& rejection, Others others) {
        set_good_texts();
        bool before = true;
        std::string first_bad;
        for (const FieldInOrder& field : kFieldsInOrder) {
            if (field.edit == edit) {
                before = false;
                if (first_bad.empty()) {
                    first_bad = rejection;
                }
                continue;
            }
            const bool bad = before ? others == Others::earlier_bad : others == Others::later_bad;
            if (bad) {
                set_text(field.edit, field.bad_text);
                if (first_bad.empty()) {
                    first_bad = field.name;
                }
            }
        }
        return first_bad;
    }

    // Runs validation; returns "" when accepted, else the one box's text.
    std::string validate() {
        if (validate_fields(g_edit_fields, host_) == 1) {
            EXPECT_TRUE(boxes_.empty());
            return "";
        }
        EXPECT_EQ(boxes_.size(), 1u);
        if (boxes_.empty()) {
            return "?";
        }
        const win32_test::MessageBoxCall box = boxes_.front();
        boxes_.clear();
        EXPECT_EQ(box.caption, "Invalid value");
        EXPECT_EQ(box.flags, 0x30u);
        EXPECT_EQ(box.owner, host_);
        return box.text;
    }
};

TEST_F(ValidationTest, EachFieldIsCheckedWithItsRulesAndNamedWhenRejected) {
    const std::string name_255(255, 'a');
    const std::string name_256(256, 'a');
    const std::string name_400(400, 'a');
    const struct {
        int edit;
        std::string text;
        std::string rejection;  // empty when accepted
    } cases[] = {
        {kSunPositionEdit, "", "Sun position"},
        {kSunPositionEdit, "abc", "Sun position"},
        {kSunPositionEdit, "-5", "Sun position"},
        {kSunPositionEdit, "361", "Sun position"},
        {kSunPositionEdit, "0x169", "Sun position"},
        {kSunPositionEdit, "360", ""},
        {kSunPositionEdit, "0", ""},
        {kSunElevationEdit, "", "Sun elevation"},
        {kSunElevationEdit, "91", "Sun elevation"},
        {kSunElevationEdit, "-1", "Sun elevation"},
        {kSunElevationEdit, "90", ""},
        {kPanoramaNameEdit, "", "Panorama file"},
        {kPanoramaNameEdit, name_256, "Panorama file"},
        {kPanoramaNameEdit, name_400, "Panorama file"},
        {kPanoramaNameEdit, name_255, ""},
        {kPanoramaNameEdit, " ", ""},
        {kStartPositionEdit, "", "Starting position"},
        {kStartPositionEdit, "0.999", "Starting position"},
        {kStartPositionEdit, "360.0001", "Starting position"},
        {kStartPositionEdit, "nan", "Starting position"},
        {kStartPositionEdit, "inf", "Starting position"},
        {kStartPositionEdit, "1e400", "Starting position"},
        {kStartPositionEdit, "1", ""},
        {kStartPositionEdit, "360", ""},
        {kSizingFactorEdit, "abc", "Sizing factor"},
        {kSizingFactorEdit, "", "Sizing factor"},
        {kSizingFactorEdit, "nan", "Sizing factor"},
        {kSizingFactorEdit, "-inf", "Sizing factor"},
        {kSizingFactorEdit, "1e39", "Sizing factor"},
        {kSizingFactorEdit, "1e400", "Sizing factor"},
        {kSizingFactorEdit, "0", ""},
        {kSizingFactorEdit, "-12.5", ""},
        {kSizingFactorEdit, "1e-46", ""},
        {kSizingFactorEdit, "3.4e38", ""},
    };
    // Checked in field order: a field is named only when every field before it is good, and
    // the fields after it do not matter once it is bad.
    for (const auto& c : cases) {
        for (const Others others : {Others::good, Others::earlier_bad, Others::later_bad}) {
            const std::string expected = surround(c.edit, c.rejection, others);
            set_text(c.edit, c.text);
            EXPECT_EQ(validate(), expected)
                << "field " << c.edit << ": '" << c.text << "', " << name_of(others);
        }
    }
}

TEST_F(ValidationTest, AcceptedTextsReachTheRecordInFileUnits) {
    // The sun angles as the bits of the single radians: 8, 0, 45, 45, 31 and 10 degrees.
    const struct {
        std::string sun_position, sun_elevation, start_position, sizing_factor;
        std::uint32_t position_bits, elevation_bits;
        float start, sizing;
    } cases[] = {
        {"010", "08", "1e2", "0.12345", 0x3E0EFA35, 0x00000000, 100.0f, 0.12345f},
        {" 45", "45abc", "359.5", "-2", 0x3F490FDB, 0x3F490FDB, 359.5f, -2.0f},
        {"0x1f", "0X0A", "1", "1e-46", 0x3F0A8263, 0x3E32B8C2, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        set_texts(c.sun_position, c.sun_elevation, "S1.bmp", c.start_position, c.sizing_factor);
        ASSERT_EQ(validate(), "") << c.sun_position;
        EXPECT_EQ(g_field_record.sun_position, single_of_bits(c.position_bits));
        EXPECT_EQ(g_field_record.sun_elevation, single_of_bits(c.elevation_bits));
        EXPECT_STREQ(g_field_record.panorama_name, "S1.bmp");
        EXPECT_EQ(g_field_record.start_position, c.start);
        EXPECT_EQ(g_field_record.sizing_factor, c.sizing);
    }
}

TEST_F(ValidationTest, ARejectedAttemptLeavesTheRecordAsItWas) {
    std::memset(g_field_record.panorama_name, 0, sizeof g_field_record.panorama_name);
    std::strcpy(g_field_record.panorama_name, "old.bmp");
    g_field_record.sun_position = 0.5f;
    const FieldRecord before = g_field_record;

    // Every field before the bad one is good and would change the record.
    set_texts("90", "45", "a_much_longer_name.bmp", "200", "oops");
    EXPECT_EQ(validate(), "Sizing factor");
    EXPECT_EQ(0, std::memcmp(&before, &g_field_record, sizeof before));
}

}  // namespace
