/*
 * Tests of the per-program uniform table behind ShaderManager::SetUniform. A set stores the value
 * in a UniformObject kept by name and puts that object on the table's dirty list.
 * UploadDirtyUniforms then sends the listed values only for the bound program and empties its
 * list. The tests use GlCallCounter to show when GL is actually called, ReportRecorder to catch
 * engine reports, and compare values by reading back the table. The cases cover change detection
 * for each kind, deferral until a program is bound, names missing from the program, kind
 * mismatches, relinking, and UniformObject used on its own.
 */
#include "pyl_shader_test_support.h"

#include "support/report_recorder.h"

#include "pyl/implementation/pyl_shader_uniform_object.h"
#include "pyl/implementation/pyl_shader_uniform_table.h"
#include "pyl/pyl_shader_manager.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using Pyrelith::ShaderHandle;
using Quorvel::Math::Matrix3;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;
using Quorvel::Math::Vector4;
namespace ShaderManager = Pyrelith::ShaderManager;

namespace
{
	// A program with every kind of uniform, bound, its table at hand.
	class UniformTableTest : public ::testing::Test
	{
	protected:
		UniformTableTest(void) :
			mContext(64, 64, GlTestContext::Kind::Core32) {}

		// Asserts here stop the test before any body runs if there is no GL context or the program
		// failed to link, since every test needs both a bound program and its table.
		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			mShader = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");
			ASSERT_NE(0u, ShaderManager::GetShaderProgram(mShader));
			ShaderManager::BindShader(mShader);
			mTable = pylImplementation::GetShaderUniformTable(mShader);
			ASSERT_NE(nullptr, mTable);
		}

		// Unbinds before destroying so the program being destroyed is not the current one.
		void TearDown(void) override
		{
			mTable.reset();
			ShaderManager::BindShader(ShaderHandle::InvalidHandle());
			ShaderManager::DestroyShader(mShader);
		}

		GraphicsContext mContext;
		ShaderHandle mShader;
		std::shared_ptr<pylImplementation::ShaderUniformTable> mTable;
	};

	// Records each object that reports itself dirty, so a test can see when and how often an
	// object announces itself.
	class RecordingObserver : public pylImplementation::CleanableObserverInterface
	{
	public:
		void OnDirty(pylImplementation::CleanableInterface* object) override { mSeen.push_back(object); }
		std::vector<pylImplementation::CleanableInterface*> mSeen;
	};
}

TEST_F(UniformTableTest, ASecondSetOfAValueListsAndUploadsItOnlyWhenItChanged)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	Matrix4 almost = Matrix4::Identity;
	// 1e-7 is more than half a float epsilon above 1, so the sum rounds up to the next float above
	// 1.0, one ulp away from the identity's last element.
	almost[15] = 1.0f + 1e-7f;
	Matrix3 turned = Matrix3::Identity;
	turned[8] = -1.0f;

	// Each case sets one uniform twice, uploading between the two sets: the second set is listed (and uploaded)
	// exactly when its value differs bit for bit (a NaN never equals anything); a name the program lacks is
	// listed like any other but sends nothing.
	const struct
	{
		const char* what;
		std::function<void(const ShaderHandle&)> first;
		std::function<void(const ShaderHandle&)> second;
		// The cases show a per-element float compare: 0 and -0 match, NaN never matches itself,
		// and 3 against 3.000001 differs, so a near-equal value is listed again.
		bool isListedAgain;
		int uploads; //GL calls of the upload after the second set
	} cases[] = {
		{ "same float", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", 0.5f); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", 0.5f); }, false, 0 },
		{ "changed float", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", 0.5f); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", 0.25f); }, true, 1 },
		{ "negative zero equals zero", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", 0.0f); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", -0.0f); }, false, 0 },
		{ "NaN again", [nan](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", nan); },
			[nan](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uRoughness", nan); }, true, 1 },
		{ "same integer", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uMode", 3); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uMode", 3); }, false, 0 },
		{ "changed integer", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uMode", 3); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uMode", 4); }, true, 1 },
		{ "vector 2, second element", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uShift", Vector2(1, 2)); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uShift", Vector2(1, 3)); }, true, 1 },
		{ "vector 3 within the math tolerance", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uOffset", Vector3(1, 2, 3)); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uOffset", Vector3(1, 2, 3.000001f)); }, true, 1 },
		{ "same vector 4", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uTint", Vector4(1, 2, 3, 4)); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uTint", Vector4(1, 2, 3, 4)); }, false, 0 },
		{ "matrix 3, last element", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uBasis", Matrix3::Identity, true); },
			[turned](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uBasis", turned, true); }, true, 1 },
		{ "matrix 4, last element by one ulp", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uObjectToWorld", Matrix4::Identity, true); },
			[almost](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uObjectToWorld", almost, true); }, true, 1 },
		{ "name the program does not use", [](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uUnused", 1.0f); },
			[](const ShaderHandle& s) { ShaderManager::SetUniform(s, "uUnused", 2.0f); }, true, 0 },
	};

	ReportRecorder recorder;
	GlCallCounter counter;
	for (const auto& entry : cases)
	{
		//A fresh program per case: no value is cached yet.
		const ShaderHandle shader = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource,
			PylShaderTest::kFragmentSource, "");
		// A new program is not bound by default; binding it lets UploadDirtyUniforms send its
		// values.
		ShaderManager::BindShader(shader);
		const auto table = pylImplementation::GetShaderUniformTable(shader);
		counter.Reset();

		entry.first(shader);
		// Setting the same value twice while it is still dirty must not put a second entry on the
		// list.
		EXPECT_EQ(1u, table->GetDirtyList().size()) << entry.what << ": a first set is always listed";
		entry.first(shader);
		EXPECT_EQ(1u, table->GetDirtyList().size()) << entry.what << ": a dirty value is listed once";
		ShaderManager::UploadDirtyUniforms();
		EXPECT_TRUE(table->GetDirtyList().empty()) << entry.what;

		// Only the upload that follows the second set is counted, so the first upload's calls do
		// not mix into the check.
		counter.Reset();
		entry.second(shader);
		EXPECT_EQ(entry.isListedAgain ? 1u : 0u, table->GetDirtyList().size()) << entry.what;
		ShaderManager::UploadDirtyUniforms();
		EXPECT_EQ(entry.uploads, counter.mUniformUploads) << entry.what;

		// mShader is bound again before destroying the case's program, so the destroyed program is
		// never current and the fixture's binding holds for later cases.
		ShaderManager::BindShader(mShader);
		ShaderManager::DestroyShader(shader);
	}
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(UniformTableTest, ValuesReachGlOnlyAtUploadAndOnlyWhenChanged)
{
	ReportRecorder recorder;
	GlCallCounter counter;
	// Flushes anything the fixture left pending, so the counts below start from this test's own
	// sets.
	ShaderManager::UploadDirtyUniforms();
	counter.Reset();

	ShaderManager::SetUniform(mShader, "uRoughness", 0.5f);
	ShaderManager::SetUniform(mShader, "uRoughness", 0.5f);
	ShaderManager::SetUniform(mShader, "uTint", Vector4(0.25f, 0.5f, 0.75f, 1.0f));
	// SetUniform may query a location but never calls a wrapped glUniform*; the counter only sees
	// calls made during the upload.
	EXPECT_EQ(0, counter.mUniformUploads) << "setting talks to GL only for a location";
	ShaderManager::UploadDirtyUniforms();
	EXPECT_EQ(2, counter.mUniformUploads) << "the roughness set twice goes up once";

	GLfloat tint[4] = { 0, 0, 0, 0 };
	const GLuint program = ShaderManager::GetShaderProgram(mShader);
	// glGetUniformfv is not wrapped, so this read-back leaves the counts alone; element 2 of the
	// tint is 0.75.
	glGetUniformfv(program, glGetUniformLocation(program, "uTint"), tint);
	EXPECT_EQ(0.75f, tint[2]);

	counter.Reset();
	ShaderManager::SetUniform(mShader, "uRoughness", 0.5f);
	ShaderManager::UploadDirtyUniforms();
	EXPECT_EQ(0, counter.mUniformUploads) << "an unchanged value is not sent again";

	//A value for a program that is not bound waits in its list until that program is bound.
	const ShaderHandle other = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");
	ShaderManager::SetUniform(other, "uRoughness", 0.75f);
	// other is not bound, so this upload sends nothing and its one entry stays listed.
	ShaderManager::UploadDirtyUniforms();
	EXPECT_EQ(0, counter.mUniformUploads);
	EXPECT_EQ(1u, pylImplementation::GetShaderUniformTable(other)->GetDirtyList().size());
	ShaderManager::BindShader(other);
	ShaderManager::UploadDirtyUniforms();
	EXPECT_EQ(1, counter.mUniformUploads);
	ShaderManager::BindShader(mShader);
	ShaderManager::DestroyShader(other);

	//A name the program does not have is cached with location -1: cleaning it sends nothing.
	counter.Reset();
	ShaderManager::SetUniform(mShader, "uNotInTheProgram", 1.0f);
	// The unknown name still gets a UniformObject, which FindUniform returns; its cleaning makes
	// no GL call yet leaves it no longer dirty.
	EXPECT_EQ(-1, mTable->FindUniform("uNotInTheProgram")->GetLocation());
	ShaderManager::UploadDirtyUniforms();
	EXPECT_EQ(0, counter.mUniformUploads);
	EXPECT_FALSE(mTable->FindUniform("uNotInTheProgram")->IsDirty());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(UniformTableTest, AUniformKeepsTheKindItWasFirstSetWith)
{
	ReportRecorder recorder;
	ShaderManager::SetUniform(mShader, "uMode", 2);
	ShaderManager::SetUniform(mShader, "uMode", Vector3(1.0f, 2.0f, 3.0f));
	// An integer uniform set with a 3-vector is reported and left as it was: kind 0, value 2.
	EXPECT_EQ(std::vector<std::string>{ "pylInternalError: Expected size match with uniform values." }, recorder.Messages());
	EXPECT_EQ(0, mTable->FindUniform("uMode")->GetKind());
	EXPECT_EQ(2, mTable->FindUniform("uMode")->GetInteger());

	//A wider value into a narrower uniform stores only the narrower kind's values.
	recorder.Clear();
	ShaderManager::SetUniform(mShader, "uRoughness", 0.5f);
	ShaderManager::SetUniform(mShader, "uRoughness", Vector4(0.25f, 9.0f, 9.0f, 9.0f));
	ShaderManager::SetUniform(mShader, "uRoughness", 7);
	EXPECT_EQ(2u, recorder.Messages().size());
	const pylImplementation::UniformObject* roughness = mTable->FindUniform("uRoughness");
	EXPECT_EQ(1, roughness->GetKind());
	// After a float set, a 4-vector set stores only its first element (0.25), leaving element 1 at
	// 0. The integer 7 is reported too, and the integer slot stays 0, so two reports in all.
	EXPECT_EQ(0.25f, roughness->GetValues()[0]);
	EXPECT_EQ(0.0f, roughness->GetValues()[1]);
	EXPECT_EQ(0, roughness->GetInteger());
}

TEST_F(UniformTableTest, RelinkSendsEveryValueAgainAtTheNextDraw)
{
	ReportRecorder recorder;
	ShaderManager::SetUniform(mShader, "uRoughness", 0.5f);
	ShaderManager::SetUniform(mShader, "uTint", Vector4(1.0f, 1.0f, 1.0f, 1.0f));
	ShaderManager::SetUniform(mShader, "uMode", 1);
	ShaderManager::UploadDirtyUniforms();

	GlCallCounter counter;
	// Relink is given the same program; it lists every cached value again, so all three are sent
	// even though none changed.
	mTable->Relink(ShaderManager::GetShaderProgram(mShader));
	EXPECT_EQ(3u, mTable->GetDirtyList().size());
	ShaderManager::UploadDirtyUniforms();
	EXPECT_EQ(3, counter.mUniformUploads) << "unchanged values too";
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(UniformObject, UnknownKindAndMissingObserverAreReported)
{
	ReportRecorder recorder;
	// Only the first element is 1; the other fifteen are zero, enough for any kind up to a 4x4
	// matrix.
	const float values[16] = { 1.0f };
	RecordingObserver observer;

	//Location -1 keeps GL out of it: only the kind is looked at.
	pylImplementation::UniformObject oddKind(-1, 5, values, 0, &observer);
	EXPECT_EQ(1u, observer.mSeen.size()) << "a new object tells its observer at once";
	EXPECT_TRUE(oddKind.IsDirty());
	oddKind.Clean();
	EXPECT_FALSE(oddKind.IsDirty());
	EXPECT_TRUE(recorder.Messages().empty()) << "location -1 uploads nothing, whatever the kind";

	// With a real location the upload does look at the kind, reports the unknown one, and still
	// marks the object clean.
	pylImplementation::UniformObject located(7, 5, values, 0, &observer);
	located.Clean();
	EXPECT_EQ(std::vector<std::string>{ "pylInternalError: Unknown case for uniform upload." }, recorder.Messages());
	EXPECT_FALSE(located.IsDirty());

	recorder.Clear();
	// A null observer is reported at construction; the set that follows goes through with no
	// observer to tell.
	pylImplementation::UniformObject orphan(-1, 1, values, 0, nullptr);
	EXPECT_EQ(std::vector<std::string>{ "Expected a valid CleanableObserver." }, recorder.Messages());
	orphan.SetFloats(values, 1);
}
