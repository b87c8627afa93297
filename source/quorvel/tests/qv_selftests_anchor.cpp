// Keeps the self-test object library non-empty whatever units are present.
namespace qvImplementation { int theSelfTestsAnchor = 0; }
