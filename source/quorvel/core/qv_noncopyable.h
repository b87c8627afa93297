#ifndef Quorvel_Noncopyable_h
#define Quorvel_Noncopyable_h

namespace Quorvel
{
	namespace Core
	{

		// Base for objects with identity (registered tests, single instances) that must never be copied.
		class Noncopyable
		{
		protected:
			Noncopyable(void) = default;
			~Noncopyable(void) = default;

		public:
			Noncopyable(const Noncopyable&) = delete;
			Noncopyable& operator=(const Noncopyable&) = delete;
		};

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_Noncopyable_h */
