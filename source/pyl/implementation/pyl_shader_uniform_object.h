#ifndef Pyrelith_ShaderUniformObject_h
#define Pyrelith_ShaderUniformObject_h

#include <cstdint>

namespace pylImplementation
{

	// Something that can become dirty and be brought up to date again.
	class CleanableInterface
	{
	public:
		virtual ~CleanableInterface(void) {}
		virtual void Clean(void) = 0;
	};

	// Keeps track of the cleanable objects that became dirty.
	class CleanableObserverInterface
	{
	public:
		virtual ~CleanableObserverInterface(void) {}
		virtual void OnDirty(CleanableInterface* object) = 0;
	};

	// One named uniform value of one program, cached so that GL hears of it only when it changed. The kind is
	// the number of floats held (1, 2, 3, 4, 9 or 16), 0 for an integer or sampler unit; it never changes.
	class UniformObject : public CleanableInterface
	{
	public:
		static constexpr uint8_t kIntegerKind = 0;
		static constexpr uint8_t kMaximumValues = 16;

		// Starts dirty with the given value (values holds as many floats as the kind; an integer kind takes the
		// integer) and tells the observer, the owning table, which is not owned. A null observer is reported.
		UniformObject(int32_t location, uint8_t kind, const float* values, int32_t integer,
			CleanableObserverInterface* observer);
		~UniformObject(void) override;

		UniformObject(const UniformObject&) = delete;
		UniformObject& operator=(const UniformObject&) = delete;

		// Sends the value to the program in use and clears the dirty flag. The object stays in its table's dirty
		// list: the table empties the list once every entry is clean.
		void Clean(void) override;

		// Stores a new value of the setter's kind. A setter of another kind is reported; the object keeps its own
		// kind and stores no more values than that kind holds. A value that differs exactly (a NaN always does)
		// from the stored one makes a clean object dirty and tells the observer.
		void SetInteger(int32_t value);
		void SetFloats(const float* values, uint8_t kind);

		// For a relinked program: the new location, and dirty again so the value reaches the new program.
		void Relink(int32_t location);

		int32_t GetLocation(void) const { return mLocation; }
		uint8_t GetKind(void) const { return mKind; }
		bool IsDirty(void) const { return mIsDirty; }
		int32_t GetInteger(void) const { return mInteger; }
		const float* GetValues(void) const { return mValues; }

	private:
		void MarkDirtyIfChanged(bool isChanged);

		float mValues[kMaximumValues];
		int32_t mInteger;
		CleanableObserverInterface* mObserver; //not owned
		int32_t mLocation;
		uint8_t mKind;
		bool mIsDirty;
	};

} //namespace pylImplementation

#endif /* Pyrelith_ShaderUniformObject_h */
