/*
 * Checks the pass that Quorvel::Network::UpdateNetwork makes over live NetworkUpdatable objects.
 * Each Probe appends its name to the shared theCalls list from OnUpdate and can then run an extra
 * action. The tests build probes, run passes and compare the recorded order. The cases cover
 * construction order, removal on destruction, self-deletion during a pass, and objects made or
 * destroyed by another object's update.
 */
#include "quorvel/network/implementation/qvi_network_updatable.h"
#include "quorvel/network/qv_network.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
	// Shared by every Probe and every test, which is why SetUp empties it before each test.
	std::vector<std::string> theCalls;

	class Probe : public qvImplementation::NetworkUpdatable
	{
	public:
		explicit Probe(const std::string& name) :
			mName(name) {}
		std::function<void(void)> onUpdate;

	protected:
		virtual void OnUpdate(float deltaTime) override
		{
			// The name is logged before onUpdate runs, so a Probe that deletes itself in onUpdate
			// is still recorded for that pass.
			theCalls.push_back(mName);
			if (onUpdate)
			{
				onUpdate();
			}
		}

	private:
		std::string mName;
	};

	class NetworkUpdatableTest : public ::testing::Test
	{
	protected:
		virtual void SetUp(void) override { theCalls.clear(); }
	};
}

TEST_F(NetworkUpdatableTest, UpdatesEveryObjectOncePerPassInConstructionOrder)
{
	Quorvel::Network::UpdateNetwork(0.016f);
	// No probe exists yet, so the pass must call nothing.
	EXPECT_TRUE(theCalls.empty());

	Probe first("first");
	std::unique_ptr<Probe> second(new Probe("second"));
	Probe third("third");
	Quorvel::Network::UpdateNetwork(0.016f);
	EXPECT_EQ((std::vector<std::string>{ "first", "second", "third" }), theCalls);

	second.reset();
	theCalls.clear();
	Quorvel::Network::UpdateNetwork(0.016f);
	EXPECT_EQ((std::vector<std::string>{ "first", "third" }), theCalls);
}

TEST_F(NetworkUpdatableTest, AnObjectMayDeleteItselfAndTheRestOfThePassStillRuns)
{
	Probe first("first");
	Probe* doomed = new Probe("doomed");
	// The lambda holds the raw pointer, so the Probe deletes itself inside its own OnUpdate; the
	// second pass must skip it and still reach last.
	doomed->onUpdate = [doomed]() { delete doomed; };
	Probe last("last");

	Quorvel::Network::UpdateNetwork(0.016f);
	Quorvel::Network::UpdateNetwork(0.016f);
	EXPECT_EQ((std::vector<std::string>{ "first", "doomed", "last", "first", "last" }), theCalls);
}

TEST_F(NetworkUpdatableTest, ObjectsMadeOrDestroyedDuringAPassAreHandledSafely)
{
	std::unique_ptr<Probe> made;
	std::unique_ptr<Probe> victim;
	Probe maker("maker");
	maker.onUpdate = [&made, &victim]() {
		if (nullptr == made)
		{
			made.reset(new Probe("made"));
		}
		// Destroying a later object of the same pass must not call it.
		victim.reset();
	};
	victim.reset(new Probe("victim"));

	Quorvel::Network::UpdateNetwork(0.016f);
	// On the first pass maker creates made and destroys victim before victim's turn, so only maker
	// is logged; made is first called on the next pass, after maker.
	EXPECT_EQ((std::vector<std::string>{ "maker" }), theCalls);
	Quorvel::Network::UpdateNetwork(0.016f);
	EXPECT_EQ((std::vector<std::string>{ "maker", "maker", "made" }), theCalls);
}
