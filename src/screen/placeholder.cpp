// The toolkit lands here.
